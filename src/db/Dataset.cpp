#include "db/Dataset.h"

#include "db/DataSource.h"
#include "db/Error.h"
#include "db/FieldValue.h"
#include "db/FilterExpression.h"
#include "db/RowCodec.h"
#include "db/SqlTable.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace db {

namespace {
constexpr int NoScope = INT_MIN;
constexpr quint32 NoSlot = UINT32_MAX;

bool comesBefore(const RawValue& a, const RawValue& b, bool descending)
{
    const int order = FieldValue::compare(a, b);
    return descending ? order > 0 : order < 0;
}
} // namespace

// Rows live in blocks, one block each; a slot's index + 1 is the row's bookmark, so bookmarks survive
// sorting and filtering, which only rebuild the view (the list of blocks shown, in order).
struct Dataset::Impl
{
    std::vector<std::unique_ptr<Field>> fields;
    int declaredFields = 0; // the first fields were declared; the rest were made from the last result

    std::vector<std::uint8_t*> blocks; // nullptr: deleted, or the inserted row until it is posted
    std::vector<quint32> view;
    qint64 rowBytes = 0;
    int cur = -1;
    bool bof = true, eof = true;
    mutable int scope = NoScope;

    std::vector<QVariant> buffer; // the current row's values while editing or inserting
    std::vector<char> changed;
    bool modified = false;
    bool inNewRecord = false;
    quint32 returnSlot = NoSlot; // current before an append, current again when it is cancelled

    std::vector<DataSource*> sources;
    std::vector<std::uint8_t> scratch;

    ~Impl() { freeRows(); }

    void freeRows()
    {
        for (std::uint8_t* block : blocks)
            std::free(block);
        blocks.clear();
        view.clear();
        rowBytes = 0;
        cur = -1;
        bof = eof = true;
    }

    int fieldCount() const { return int(fields.size()); }

    void storeBlock(quint32 slot)
    {
        std::uint8_t* block = RowCodec::makeBlock(scratch);
        if (blocks[slot])
            rowBytes -= qint64(RowCodec::blockSize(blocks[slot], fieldCount()));
        std::free(blocks[slot]);
        blocks[slot] = block;
        rowBytes += qint64(scratch.size());
    }

    RawValue raw(quint32 slot, int field) const
    {
        return blocks[slot] ? RowCodec::get(blocks[slot], field) : RawValue();
    }

    int positionOf(quint32 slot) const
    {
        auto it = std::find(view.begin(), view.end(), slot);
        return it == view.end() ? -1 : int(it - view.begin());
    }

    class Fetcher;
};

// Receives the rows of a query: maps the declared fields to the result's columns (or makes fields from
// the columns) and encodes each row into a block.
class Dataset::Impl::Fetcher : public RowSink
{
public:
    explicit Fetcher(Dataset& dataset) : FDataset(dataset), d(*dataset.d) {}

    void columns(const std::vector<ResultColumn>& columns) override
    {
        if (d.fields.empty())
            for (const ResultColumn& column : columns)
                makeResultField(column);
        for (const auto& field : d.fields) {
            auto it = std::find_if(columns.begin(), columns.end(), [&](const ResultColumn& c) {
                return c.name.compare(field->name(), Qt::CaseInsensitive) == 0;
            });
            if (it == columns.end())
                throw Error(
                    QStringLiteral("%1: field %2 not found in the query result").arg(FDataset.name(), field->name()));
            FColumns.push_back(int(it - columns.begin()));
        }
    }

    void row(const std::vector<QVariant>&) override {}

    // Every row of a result passes here: it is measured, then written straight into its own block.
    void rawRow(const RawValue* values, int) override
    {
        std::size_t size = 0;
        for (int column : FColumns)
            size += RowCodec::encodedSize(values[column]);
        d.blocks.push_back(nullptr);
        auto* block = static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1)));
        if (!block)
            throw std::bad_alloc();
        d.blocks.back() = block;
        for (int column : FColumns)
            block = RowCodec::write(block, values[column]);
        d.rowBytes += qint64(size);
    }

private:
    // A text column is shown as wide as its declared length, up to a width that still fits a screen.
    void makeResultField(const ResultColumn& column)
    {
        const bool text = column.type == ResultColumn::Type::Text;
        Field& field = FDataset.makeField(column.name, kindOf(column), text ? column.length : 0);
        if (text && column.length > 0)
            field.displayWidth = std::min(column.length, 50);
    }

    static FieldKind kindOf(const ResultColumn& column)
    {
        switch (column.type) {
        case ResultColumn::Type::Integer:
            return FieldKind::Integer;
        case ResultColumn::Type::Float:
            return FieldKind::Float;
        case ResultColumn::Type::DateTime:
            return FieldKind::DateTime;
        case ResultColumn::Type::Blob:
            return FieldKind::Blob;
        case ResultColumn::Type::Text:
            return column.length > 0 ? FieldKind::Text : FieldKind::Memo;
        case ResultColumn::Type::Unknown:
            break;
        }
        return FieldKind::Memo;
    }

    Dataset& FDataset;
    Impl& d;
    std::vector<int> FColumns;
};

Dataset::Dataset(Connection& connection, const QString& name, bool readOnly)
    : FConnection(connection), FName(name), FReadOnly(readOnly), d(std::make_unique<Impl>())
{
    FConnection.attach(this);
}

Dataset::~Dataset()
{
    // No handler runs from here on: the owner is going away.
    FConnection.detach(this);
    std::vector<DataSource*> sources = d->sources;
    for (DataSource* source : sources)
        detach(source);
}

// ---- SQL text ----

QString Dataset::sqlText() const
{
    return FSql.join(u'\n');
}

void Dataset::setSql(const QString& text)
{
    FSql = text.split(u'\n');
}

void Dataset::addSql(const QString& line)
{
    FSql << line;
}

void Dataset::clearSql()
{
    FSql.clear();
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    for (auto& [key, old] : FParams)
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            old = value;
            return;
        }
    FParams.emplace_back(name, value);
}

void Dataset::clearParams()
{
    FParams.clear();
}

// ---- fields ----

Field& Dataset::addField(const QString& name, FieldKind kind, int size)
{
    if (active())
        throw Error(QStringLiteral("%1: fields cannot be added while the dataset is open").arg(FName));
    Field& field = makeField(name, kind, size);
    d->declaredFields = d->fieldCount();
    return field;
}

Field& Dataset::makeField(const QString& name, FieldKind kind, int size)
{
    d->fields.push_back(std::make_unique<Field>(*this, name, kind, size));
    Field& field = *d->fields.back();
    field.FIndex = d->fieldCount() - 1;
    return field;
}

int Dataset::fieldCount() const
{
    return d->fieldCount();
}

Field& Dataset::field(int index) const
{
    if (index < 0 || index >= d->fieldCount())
        throw Error(QStringLiteral("%1: no field at position %2").arg(FName).arg(index));
    return *d->fields[std::size_t(index)];
}

Field* Dataset::findField(const QString& name) const
{
    for (const auto& field : d->fields)
        if (field->name().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

Field& Dataset::fieldByName(const QString& name) const
{
    if (Field* field = findField(name))
        return *field;
    throw Error(QStringLiteral("%1: Field %2 not found").arg(FName, name));
}

// ---- open, close, execute ----

void Dataset::open()
{
    if (active())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    try {
        Impl::Fetcher fetcher(*this);
        FConnection.query(sqlText(), FParams, fetcher);
        buildView();
    } catch (...) {
        d->freeRows();
        dropMadeFields();
        throw;
    }
    FState = DatasetState::Browse;
    d->cur = d->view.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view.empty();
    send(DataEvent::Kind::Opened, d->cur);
    if (afterOpen)
        afterOpen(*this);
}

void Dataset::close()
{
    if (!active())
        return;
    discardEdit();
    if (beforeClose)
        beforeClose(*this);
    d->freeRows();
    FState = DatasetState::Inactive;
    send(DataEvent::Kind::Closed);
    dropMadeFields();
    if (afterClose)
        afterClose(*this);
}

void Dataset::dropMadeFields()
{
    d->fields.resize(std::size_t(d->declaredFields));
}

void Dataset::execSQL()
{
    FConnection.exec(sqlText(), FParams);
}

qint64 Dataset::rowMemory() const
{
    return d->rowBytes;
}

// ---- position ----

bool Dataset::bof() const
{
    return d->bof;
}

bool Dataset::eof() const
{
    return d->eof;
}

int Dataset::recordCount() const
{
    return int(d->view.size());
}

int Dataset::recNo() const
{
    return d->cur;
}

bool Dataset::modified() const
{
    return editing() && d->modified;
}

void Dataset::first()
{
    checkBrowseMode();
    moveCurrent(d->view.empty() ? -1 : 0);
    d->bof = true;
    d->eof = d->view.empty();
}

void Dataset::next()
{
    checkBrowseMode();
    if (d->cur + 1 >= recordCount()) {
        // Past the last row: at the end, and no longer at the beginning unless there are no rows.
        d->eof = true;
        d->bof = d->view.empty();
        return;
    }
    moveCurrent(d->cur + 1);
}

void Dataset::prior()
{
    checkBrowseMode();
    if (d->cur <= 0) {
        d->bof = true;
        d->eof = d->view.empty();
        return;
    }
    moveCurrent(d->cur - 1);
}

void Dataset::last()
{
    checkBrowseMode();
    moveCurrent(recordCount() - 1);
    d->bof = d->view.empty();
    d->eof = true;
}

void Dataset::moveTo(int row)
{
    checkBrowseMode();
    if (row < 0 || row >= recordCount())
        throw Error(QStringLiteral("%1: no row at position %2").arg(FName).arg(row));
    moveCurrent(row);
}

void Dataset::moveCurrent(int row)
{
    const bool moved = row != d->cur;
    d->cur = row;
    d->bof = d->eof = row < 0;
    if (moved)
        send(DataEvent::Kind::Scrolled, row);
}

bool Dataset::locate(const QString& fieldName, const QVariant& value)
{
    checkBrowseMode();
    const Field& field = fieldByName(fieldName);
    const QVariant wanted = value.isNull() ? QVariant() : FieldValue::normalize(field, value);
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant have = FieldValue::fromRaw(d->raw(d->view[std::size_t(row)], field.index()), field.kind());
        if (have.isNull() != wanted.isNull())
            continue;
        if (have.isNull() || FieldValue::toText(have, field.kind()) == FieldValue::toText(wanted, field.kind())) {
            moveCurrent(row);
            return true;
        }
    }
    return false;
}

Bookmark Dataset::bookmark() const
{
    if (d->cur < 0)
        return 0;
    return Bookmark(d->view[std::size_t(d->cur)]) + 1;
}

bool Dataset::bookmarkValid(Bookmark bookmark) const
{
    return bookmark > 0 && bookmark <= d->blocks.size() && d->blocks[bookmark - 1] != nullptr;
}

void Dataset::gotoBookmark(Bookmark bookmark)
{
    checkBrowseMode();
    const int row = bookmarkValid(bookmark) ? d->positionOf(quint32(bookmark - 1)) : -1;
    if (row < 0)
        throw Error(QStringLiteral("%1: the bookmarked row is not available").arg(FName));
    moveCurrent(row);
}

// ---- editing ----

void Dataset::requireActive() const
{
    if (!active())
        throw Error(QStringLiteral("%1: the dataset is not open").arg(FName));
}

QString Dataset::writableTable() const
{
    requireActive();
    if (FReadOnly)
        throw Error(QStringLiteral("%1: the dataset is read-only").arg(FName));
    QString why;
    QString table = updatableTable(sqlText(), &why);
    if (table.isEmpty())
        throw Error(QStringLiteral("%1: the query cannot be modified, %2").arg(FName, why));
    return table;
}

void Dataset::append()
{
    writableTable();
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    d->returnSlot = d->cur >= 0 ? d->view[std::size_t(d->cur)] : NoSlot;
    d->blocks.push_back(nullptr);
    d->view.push_back(quint32(d->blocks.size() - 1));
    d->cur = recordCount() - 1;
    d->bof = d->eof = false;
    startBuffer(false);
    FState = DatasetState::Insert;
    if (onNewRecord) {
        d->inNewRecord = true;
        try {
            onNewRecord(*this);
        } catch (...) {
            d->inNewRecord = false;
            throw;
        }
        d->inNewRecord = false;
    }
    d->modified = false;
    send(DataEvent::Kind::RowInserted, d->cur);
    if (afterInsert)
        afterInsert(*this);
}

void Dataset::edit()
{
    if (editing())
        return;
    if (isEmpty()) {
        append();
        return;
    }
    writableTable();
    if (beforeEdit)
        beforeEdit(*this);
    startBuffer(true);
    FState = DatasetState::Edit;
    send(DataEvent::Kind::RowChanged, d->cur);
    if (afterEdit)
        afterEdit(*this);
}

void Dataset::startBuffer(bool fromRow)
{
    const quint32 slot = d->view[std::size_t(d->cur)];
    d->buffer.assign(std::size_t(fieldCount()), QVariant());
    if (fromRow)
        for (int i = 0; i < fieldCount(); ++i)
            d->buffer[std::size_t(i)] = FieldValue::fromRaw(d->raw(slot, i), field(i).kind());
    d->changed.assign(std::size_t(fieldCount()), 0);
    d->modified = false;
}

void Dataset::post()
{
    if (!editing())
        return;
    send(DataEvent::Kind::UpdateRecord);
    if (beforePost)
        beforePost(*this);
    const QString table = writableTable();
    const quint32 slot = d->view[std::size_t(d->cur)];
    if (FState == DatasetState::Insert)
        insertRow(table);
    else
        updateRow(table, slot);
    d->scratch.clear();
    for (const QVariant& value : d->buffer)
        RowCodec::put(d->scratch, value);
    d->storeBlock(slot);
    finishEdit();
    send(DataEvent::Kind::RowChanged, d->cur);
    if (afterPost)
        afterPost(*this);
}

static QString quoted(const QString& name)
{
    return u'`' + name + u'`';
}

void Dataset::insertRow(const QString& table)
{
    QStringList columns, values;
    Params params;
    for (int i = 0; i < fieldCount(); ++i) {
        const QVariant& value = d->buffer[std::size_t(i)];
        if (value.isNull() || field(i).name().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        const QString param = QStringLiteral("p%1").arg(i);
        columns << quoted(field(i).name());
        values << u':' + param;
        params.emplace_back(param, value);
    }
    QString sql = QStringLiteral("INSERT INTO %1 ").arg(quoted(table));
    if (columns.isEmpty())
        sql += FConnection.isSqlite() ? QStringLiteral("DEFAULT VALUES") : QStringLiteral("() VALUES ()");
    else
        sql +=
            QStringLiteral("(%1) VALUES (%2)").arg(columns.join(QLatin1String(", ")), values.join(QLatin1String(", ")));
    FConnection.exec(sql, params);
    if (Field* id = findField(QStringLiteral("ID")))
        d->buffer[std::size_t(id->index())] = QVariant(qlonglong(FConnection.lastInsertId()));
}

void Dataset::updateRow(const QString& table, quint32 slot)
{
    QStringList sets;
    Params params;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!d->changed[std::size_t(i)])
            continue;
        const QString param = QStringLiteral("p%1").arg(i);
        sets << quoted(field(i).name()) + QStringLiteral(" = :") + param;
        params.emplace_back(param, d->buffer[std::size_t(i)]);
    }
    if (sets.isEmpty())
        return;
    const Field& id = fieldByName(QStringLiteral("ID"));
    params.emplace_back(QStringLiteral("id"), FieldValue::fromRaw(d->raw(slot, id.index()), FieldKind::Integer));
    FConnection.exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE `ID` = :id").arg(quoted(table), sets.join(QLatin1String(", "))), params);
}

void Dataset::finishEdit()
{
    FState = DatasetState::Browse;
    d->buffer.clear();
    d->changed.clear();
    d->modified = false;
    d->returnSlot = NoSlot;
}

void Dataset::cancel()
{
    if (!editing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const bool inserting = FState == DatasetState::Insert;
    const int row = d->cur;
    discardEdit();
    send(inserting ? DataEvent::Kind::RowRemoved : DataEvent::Kind::RowChanged, row);
    if (afterCancel)
        afterCancel(*this);
}

void Dataset::discardEdit()
{
    if (FState == DatasetState::Insert) {
        const quint32 slot = d->view[std::size_t(d->cur)];
        d->view.erase(d->view.begin() + d->cur);
        if (slot + 1 == d->blocks.size())
            d->blocks.pop_back();
        const int back = d->returnSlot == NoSlot ? -1 : d->positionOf(d->returnSlot);
        d->cur = back >= 0 ? back : std::min(d->cur, recordCount() - 1);
        d->bof = d->eof = d->view.empty();
    }
    if (editing())
        finishEdit();
}

void Dataset::deleteRecord()
{
    if (FState == DatasetState::Insert) {
        cancel();
        return;
    }
    const QString table = writableTable();
    if (isEmpty())
        throw Error(QStringLiteral("%1: cannot delete from an empty dataset").arg(FName));
    cancel();
    if (beforeDelete)
        beforeDelete(*this);
    const quint32 slot = d->view[std::size_t(d->cur)];
    const Field& id = fieldByName(QStringLiteral("ID"));
    FConnection.exec(QStringLiteral("DELETE FROM %1 WHERE `ID` = :id").arg(quoted(table)),
                     {{QStringLiteral("id"), FieldValue::fromRaw(d->raw(slot, id.index()), FieldKind::Integer)}});
    const int row = d->cur;
    d->rowBytes -= qint64(RowCodec::blockSize(d->blocks[slot], fieldCount()));
    std::free(d->blocks[slot]);
    d->blocks[slot] = nullptr;
    d->view.erase(d->view.begin() + row);
    d->cur = std::min(row, recordCount() - 1);
    d->bof = d->eof = d->view.empty();
    send(DataEvent::Kind::RowRemoved, row);
    if (afterDelete)
        afterDelete(*this);
}

void Dataset::checkBrowseMode()
{
    if (!editing())
        return;
    send(DataEvent::Kind::UpdateRecord); // input a control still holds decides whether the record is modified
    if (d->modified)
        post();
    else
        cancel();
}

// ---- field values ----

QVariant Dataset::readValue(const Field& field) const
{
    const int row = d->scope == NoScope ? d->cur : d->scope;
    if (editing() && row == d->cur)
        return d->buffer[std::size_t(field.index())];
    if (row < 0 || row >= recordCount())
        return {};
    return FieldValue::fromRaw(d->raw(d->view[std::size_t(row)], field.index()), field.kind());
}

void Dataset::writeValue(Field& field, const QVariant& value)
{
    if (!editing())
        throw Error(QStringLiteral("%1: cannot write field %2, the dataset is not in edit or insert mode")
                        .arg(FName, field.name()));
    if (field.readOnly)
        throw Error(QStringLiteral("%1: field %2 is read-only").arg(FName, field.name()));
    d->buffer[std::size_t(field.index())] = FieldValue::normalize(field, value);
    d->changed[std::size_t(field.index())] = 1;
    if (d->inNewRecord)
        return;
    d->modified = true;
    DataEvent event{DataEvent::Kind::FieldChanged, d->cur, &field};
    sendEvent(event);
}

Dataset::RowScope::RowScope(const Dataset& dataset, int row) : FDataset(dataset), FSaved(dataset.d->scope)
{
    dataset.d->scope = row;
}

Dataset::RowScope::~RowScope()
{
    FDataset.d->scope = FSaved;
}

// ---- controls and data sources ----

void Dataset::disableControls()
{
    ++FDisableCount;
}

void Dataset::enableControls()
{
    if (FDisableCount == 0)
        return;
    if (--FDisableCount == 0)
        send(DataEvent::Kind::Reset, d->cur);
}

void Dataset::attach(DataSource* source)
{
    if (source->dataset() != this) {
        source->setDataset(this);
        return;
    }
    if (std::find(d->sources.begin(), d->sources.end(), source) == d->sources.end())
        d->sources.push_back(source);
}

void Dataset::detach(DataSource* source)
{
    d->sources.erase(std::remove(d->sources.begin(), d->sources.end(), source), d->sources.end());
    if (source->dataset() == this)
        source->setDataset(nullptr);
}

void Dataset::send(DataEvent::Kind kind, int row)
{
    sendEvent(DataEvent{kind, row, nullptr});
}

void Dataset::sendEvent(const DataEvent& event)
{
    // The user's input that controls still hold is written even while they show nothing.
    if (FDisableCount > 0 && event.kind != DataEvent::Kind::UpdateRecord)
        return;
    std::vector<DataSource*> sources = d->sources; // a handler may detach a source
    for (DataSource* source : sources)
        if (std::find(d->sources.begin(), d->sources.end(), source) != d->sources.end())
            source->notify(event);
}

// ---- filter and sort ----

void Dataset::setFilter(const QString& expression)
{
    if (FFiltered && active())
        FilterExpression::parse(expression, *this); // refuse a bad expression before taking it
    FFilter = expression;
    if (FFiltered && active())
        applyView();
}

void Dataset::setFiltered(bool on)
{
    if (on == FFiltered)
        return;
    if (on && active())
        FilterExpression::parse(FFilter, *this);
    FFiltered = on;
    if (active())
        applyView();
}

void Dataset::setSortedFields(const QString& fieldName)
{
    if (active() && !fieldName.isEmpty())
        fieldByName(fieldName);
    FSortedFields = fieldName;
    if (active())
        applyView();
}

void Dataset::setSortType(SortType type)
{
    FSortType = type;
    if (active())
        applyView();
}

void Dataset::applyView()
{
    checkBrowseMode();
    const quint32 current = d->cur >= 0 ? d->view[std::size_t(d->cur)] : NoSlot;
    buildView();
    const int row = current == NoSlot ? -1 : d->positionOf(current);
    d->cur = row >= 0 ? row : d->view.empty() ? -1 : 0;
    d->bof = row < 0;
    d->eof = d->view.empty();
    send(DataEvent::Kind::Reset, d->cur);
}

void Dataset::buildView()
{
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
