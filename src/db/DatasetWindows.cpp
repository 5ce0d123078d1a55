// The windowed dataset: every row's key in order, the rows themselves read a window at a time when first read,
// sorting, filtering and searching asked of the database.
#include "db/Dataset.h"

#include "db/DatasetFetcher.h"
#include "db/DatasetImpl.h"
#include "db/Error.h"
#include "db/FieldValue.h"
#include "db/FilterExpression.h"
#include "db/SqlTable.h"

#include <numeric>
#include <unordered_set>

namespace db {

namespace {

// Rows a search asks for at once: few first, as the first usually decide, then twice as many each time, so that
// many candidates the search does not take cost a few statements, not one per few rows.
constexpr int FirstCandidateRows = 64;
constexpr int MostCandidateRows = 8192;

const QString KeyColumn = QStringLiteral("`ID`");

// The keys of a query's rows, or its keys with one field's values, in the order they come.
class KeyRows : public RowSink
{
public:
    explicit KeyRows(FieldKind kind = FieldKind::Integer) : FKind(kind) {}
    void columns(const std::vector<ResultColumn>&) override {}
    void row(const std::vector<QVariant>&) override {}
    void rawRow(const RawValue* values, int count) override
    {
        keys.push_back(FieldValue::fromRaw(values[0], FieldKind::Integer).toLongLong());
        if (count > 1)
            fieldValues.push_back(FieldValue::fromRaw(values[1], FKind));
    }

    std::vector<qint64> keys;
    std::vector<QVariant> fieldValues;

private:
    FieldKind FKind;
};

// One statement for every window: the keys are bound, a window shorter than the others repeats no key.
const QString& windowCondition()
{
    static const QString condition = [] {
        QStringList names;
        for (int i = 0; i < WindowRows; ++i)
            names << QStringLiteral(":tv_k%1").arg(i);
        return KeyColumn + QStringLiteral(" IN (") + names.join(QStringLiteral(", ")) + u')';
    }();
    return condition;
}

} // namespace

void Dataset::setWindowed(bool on)
{
    FWindowed = on;
}

bool Dataset::windowed() const
{
    return d->windows.has_value();
}

// Reads no row: makes the fields from the result's columns where none are declared. A result without the key
// cannot be placed in windows: such a query is read whole.
void Dataset::openWindows()
{
    d->load = [this](quint32 slot) { readWindowOf(slot); };
    if (readWindow({}))
        return;
    d->windows.reset();
    dropMadeFields();
}

QString Dataset::keyOrder()
{
    if (FSortedFields.isEmpty() || FSortType == SortType::Ignore)
        return d->windows->order;
    // Asked of the catalogue once for each column, not again when only the direction changes.
    if (!d->sortIndex || d->sortIndex->column.compare(FSortedFields, Qt::CaseInsensitive) != 0) {
        const Field& sorted = fieldByName(FSortedFields);
        d->sortIndex = sortIndex(FConnection, updatableTable(sqlText()), sorted.name(), sorted.kind());
    }
    return d->sortIndex->order(FSortType == SortType::Descending);
}

QStringList Dataset::filterConditions(Params& params) const
{
    if (!FFiltered || FFilter.isEmpty())
        return {};
    const FilterExpression filter = FilterExpression::parse(FFilter, *this);
    if (filter.value.isEmpty())
        return {QStringLiteral("1 = 0")};
    const Field& filtered = field(filter.fieldIndex);
    params.emplace_back(QStringLiteral("tv_filter"), FieldValue::normalize(filtered, filter.value));
    return {quoted(filtered.name()) + QStringLiteral(" = :tv_filter")};
}

std::vector<qint64> Dataset::readKeys()
{
    Params params = FParams;
    const QStringList conditions = filterConditions(params);
    KeyRows rows;
    FConnection.stream(d->windows->select(KeyColumn, conditions, keyOrder()), params, rows);
    return std::move(rows.keys);
}

void Dataset::showKeys(std::vector<qint64> keys)
{
    for (std::uint8_t* block : d->blocks)
        if (Impl::isRead(block))
            std::free(block);
    d->rowBytes = 0;
    d->blocks.assign(keys.size(), NotRead);
    d->keys = std::move(keys);
    d->view.resize(d->keys.size());
    std::iota(d->view.begin(), d->view.end(), quint32(0));
    d->resident.clear();
}

int Dataset::rowOfSlot(quint32 slot) const
{
    const auto holds = [&](int row) { return row >= 0 && row < recordCount() && d->view[std::size_t(row)] == slot; };
    if (holds(d->cur))
        return d->cur;
    if (d->scope != NoScope && holds(d->scope))
        return d->scope;
    if (holds(int(slot)))
        return int(slot);
    return d->positionOf(slot);
}

int Dataset::rowOfKey(qint64 key) const
{
    for (std::size_t row = 0; row < d->view.size(); ++row)
        if (d->keys[d->view[row]] == key)
            return int(row);
    return -1;
}

// The rows around the one asked for are read with it: a grid paints its neighbours next.
void Dataset::readWindowOf(quint32 slot)
{
    const int row = rowOfSlot(slot);
    const int start = row < 0 ? 0 : row - row % WindowRows;
    const int end = row < 0 ? 0 : std::min(start + WindowRows, recordCount());
    std::vector<quint32> window;
    if (row < 0)
        window.push_back(slot);
    for (int i = start; i < end; ++i)
        if (d->blocks[d->view[std::size_t(i)]] == NotRead)
            window.push_back(d->view[std::size_t(i)]);
    try {
        readWindow(window);
    } catch (const Error&) {
        keepResident(std::move(window)); // rows read before the fault go with the others later
        // A server out of reach leaves the rows a grid paints empty until it is back; a row read for work (an
        // export, a handler) fails like any other statement, rather than passing on values it never had.
        if (!FConnection.linkLost() || d->scope == NoScope)
            throw;
        return;
    }
    keepResident(std::move(window));
}

bool Dataset::readWindow(const std::vector<quint32>& window)
{
    Params params = FParams; // the condition is asked again: a row that no longer meets it reads as empty
    for (int i = 0; i < WindowRows; ++i)
        params.emplace_back(QStringLiteral("tv_k%1").arg(i),
                            std::size_t(i) < window.size() ? d->keys[window[std::size_t(i)]] : qint64(-1));
    Impl::Fetcher fetcher(*this, &window);
    FConnection.query(d->windows->select(d->windows->columns, {windowCondition()}, {}), params, fetcher);
    // A row deleted since the keys were read stays in its place, empty, until they are read again.
    const std::vector<QVariant> empty(static_cast<std::size_t>(fieldCount()));
    for (quint32 slot : window)
        if (d->blocks[slot] == NotRead)
            storeRow(slot, empty);
    return fetcher.keyed();
}

// The current record and the one an append returns to stay as read: a save compares with that version. They are
// kept with the newest window, and go with it later.
void Dataset::keepResident(std::vector<quint32> window)
{
    d->resident.push_back(std::move(window));
    const quint32 current = d->cur >= 0 && d->cur < recordCount() ? d->view[std::size_t(d->cur)] : NoSlot;
    std::vector<quint32>& newest = d->resident.back();
    const std::size_t newSlots = newest.size();
    const auto isNew = [&](quint32 slot) {
        return std::find(newest.begin(), newest.begin() + std::ptrdiff_t(newSlots), slot) !=
               newest.begin() + std::ptrdiff_t(newSlots);
    };
    while (d->resident.size() > std::size_t(ResidentWindows)) {
        for (quint32 slot : d->resident.front()) {
            if (slot >= d->blocks.size() || !Impl::isRead(d->blocks[slot]) || isNew(slot))
                continue;
            if (slot == current || slot == d->returnSlot) {
                newest.push_back(slot);
                continue;
            }
            d->freeBlock(slot);
            d->blocks[slot] = NotRead;
        }
        d->resident.pop_front();
    }
}

int Dataset::firstRowWhere(const Field& field, const QString& condition, const Params& conditionParams,
                           const std::function<bool(const QVariant&)>& accept)
{
    Params params = FParams;
    params.insert(params.end(), conditionParams.begin(), conditionParams.end());
    QStringList conditions = filterConditions(params);
    conditions << condition;
    // One statement text for every batch: the batch is bound, so the statement cache keeps one.
    const QString sql =
        d->windows->select(KeyColumn + QStringLiteral(", ") + quoted(field.name()), conditions, keyOrder()) +
        QStringLiteral(" LIMIT :tv_limit OFFSET :tv_offset");
    params.emplace_back(QStringLiteral("tv_limit"), 0);
    params.emplace_back(QStringLiteral("tv_offset"), 0);
    for (qint64 offset = 0, count = FirstCandidateRows;;
         offset += count, count = std::min(2 * count, qint64(MostCandidateRows))) {
        params[params.size() - 2].second = count;
        params.back().second = offset;
        KeyRows rows(field.kind());
        FConnection.query(sql, params, rows);
        std::unordered_set<qint64> accepted;
        for (std::size_t i = 0; i < rows.keys.size(); ++i)
            if (accept(rows.fieldValues[i]))
                accepted.insert(rows.keys[i]);
        if (!accepted.empty())
            for (std::size_t row = 0; row < d->view.size(); ++row)
                if (accepted.count(d->keys[d->view[row]]))
                    return int(row);
        if (qint64(rows.keys.size()) < count)
            return -1;
    }
}

} // namespace db
