// Which rows are in view and in which order: the filter and the client-side sort.
#include "db/Dataset.h"

#include "db/DatasetImpl.h"
#include "db/FieldValue.h"
#include "db/FilterExpression.h"

namespace db {

namespace {
bool comesBefore(const RawValue& a, const RawValue& b, bool descending)
{
    const int order = FieldValue::compare(a, b);
    return descending ? order > 0 : order < 0;
}
} // namespace

// ---- filter and sort ----

void Dataset::setFilter(const QString& expression)
{
    if (FFiltered && active())
        FilterExpression::parse(expression, *this); // refuse a bad expression before taking it
    const QString before = FFilter;
    FFilter = expression;
    if (FFiltered && active())
        applyView([&] { FFilter = before; });
}

void Dataset::setFiltered(bool on)
{
    if (on == FFiltered)
        return;
    if (on && active())
        FilterExpression::parse(FFilter, *this);
    FFiltered = on;
    if (active())
        applyView([&] { FFiltered = !on; });
}

void Dataset::setSortedFields(const QString& fieldName)
{
    setSort(fieldName, FSortType);
}

void Dataset::setSortType(SortType type)
{
    setSort(FSortedFields, type);
}

void Dataset::setSort(const QString& fieldName, SortType type)
{
    if (active() && !fieldName.isEmpty())
        fieldByName(fieldName);
    const QString field = FSortedFields; // fieldName may be FSortedFields itself
    const SortType before = FSortType;
    FSortedFields = fieldName;
    FSortType = type;
    if (active())
        applyView([&] { FSortedFields = field, FSortType = before; });
}

// A view that cannot be made (a save that fails first, keys that cannot be read) is undone: the filter and the
// sort stay as the rows are shown.
void Dataset::applyView(const std::function<void()>& undo)
{
    quint32 current = NoSlot;
    qint64 currentKey = 0;
    try {
        checkBrowseMode();
        current = d->cur >= 0 ? d->view[std::size_t(d->cur)] : NoSlot;
        currentKey = d->windows && current != NoSlot ? d->keys[current] : 0;
        buildView();
    } catch (...) {
        undo();
        throw;
    }
    const int row = current == NoSlot ? -1 : d->windows ? rowOfKey(currentKey) : d->positionOf(current);
    d->cur = row >= 0 ? row : d->view.empty() ? -1 : 0;
    d->bof = row < 0;
    d->eof = d->view.empty();
    send(DataEvent::Kind::Reset, d->cur);
}

void Dataset::buildView()
{
    if (d->windows) {
        showKeys(readKeys());
        return;
    }
    const bool filtering = FFiltered && !FFilter.isEmpty();
    const FilterExpression filter = filtering ? FilterExpression::parse(FFilter, *this) : FilterExpression();
    const Field* filterField = filtering ? &field(filter.fieldIndex) : nullptr;
    d->view.clear();
    for (quint32 slot = 0; slot < d->blocks.size(); ++slot) {
        if (!d->blocks[slot])
            continue;
        if (filterField &&
            (filter.value.isEmpty() ||
             FieldValue::toText(FieldValue::fromRaw(d->raw(slot, filter.fieldIndex), filterField->kind()),
                                filterField->kind()) != filter.value))
            continue;
        d->view.push_back(slot);
    }
    if (FSortedFields.isEmpty() || FSortType == SortType::Ignore)
        return;
    const int index = fieldByName(FSortedFields).index();
    const bool descending = FSortType == SortType::Descending;
    // Rows that the statement's ORDER BY or the last sort left in this order need one pass and no sort keys:
    // the start sorts the component list by its field and then by its direction, and the engine sent it sorted.
    if (isViewInOrder(index, descending))
        return;
    std::vector<std::pair<RawValue, quint32>> keys;
    keys.reserve(d->view.size());
    for (quint32 slot : d->view)
        keys.emplace_back(d->raw(slot, index), slot);
    std::stable_sort(keys.begin(), keys.end(),
                     [descending](const auto& a, const auto& b) { return comesBefore(a.first, b.first, descending); });
    for (std::size_t i = 0; i < keys.size(); ++i)
        d->view[i] = keys[i].second;
}

bool Dataset::isViewInOrder(int field, bool descending) const
{
    if (d->view.empty())
        return true;
    RawValue previous = d->raw(d->view.front(), field);
    for (std::size_t i = 1; i < d->view.size(); ++i) {
        const RawValue current = d->raw(d->view[i], field);
        if (comesBefore(current, previous, descending))
            return false;
        previous = current;
    }
    return true;
}

} // namespace db
