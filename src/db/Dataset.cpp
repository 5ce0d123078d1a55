/*
 * Holds a query's text, parameters, fields and fetched rows, and tells the attached data sources
 * what happens to them. open() either streams the whole result into row blocks or works in
 * windows, and buildView() then sets up the view, through which row positions lead to stored rows.
 * Field reads go through the view too, except on the current row while it is edited, where the
 * edit buffer answers. close() and refresh() drop or replace the rows, and their events reach the
 * sources through sendEvent().
 */
#include "db/Dataset.h"

#include "db/DataSource.h"
#include "db/DatasetFetcher.h"
#include "db/DatasetImpl.h"
#include "db/Error.h"
#include "db/FieldValue.h"

namespace db {

// The connection is kept by reference and used again in the destructor, so it must outlive the
// dataset.
Dataset::Dataset(Connection& connection, const QString& name, bool readOnly)
    : FConnection(connection), FName(name), FReadOnly(readOnly), d(std::make_unique<Impl>())
{
    FConnection.attach(this);
}

Dataset::~Dataset()
{
    // No handler runs from here on: the owner is going away.
    FConnection.detach(this);
    // A copy, because detach() erases from d->sources while the loop runs.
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
    // Names match without regard to case, so setting "id" after "ID" replaces the value and keeps
    // the first spelling.
    for (auto& [key, old] : FParams)
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            old = value;
            return;
        }
    FParams.emplace_back(name, value);
}

// ---- fields ----

Field& Dataset::addField(const QString& name, FieldKind kind, int size)
{
    if (active())
        throw Error(QStringLiteral("%1: fields cannot be added while the dataset is open").arg(FName));
    Field& field = makeField(name, kind, size);
    // Marks where the declared fields end: fields made later while opening lie behind this count,
    // and dropMadeFields() cuts the list back to it. Adding one while open would count those as
    // declared.
    d->declaredFields = d->fieldCount();
    return field;
}

Field& Dataset::makeField(const QString& name, FieldKind kind, int size)
{
    d->fields.push_back(std::make_unique<Field>(*this, name, kind, size));
    Field& field = *d->fields.back();
    // The index is also the column position in the edit buffer and in the stored rows, so it must
    // stay equal to the position in d->fields.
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
        if (FWindowed && !bindsOwnNames())
            d->windows = WindowedQuery::parse(sqlText());
        if (d->windows)
            openWindows();
        // Tested anew rather than as an else: if d->windows is empty after openWindows(), the
        // query is still read whole.
        if (!d->windows) {
            // Streamed: a server's rows go straight into the row blocks, not first all into the client library's
            // copy.
            Impl::Fetcher fetcher(*this);
            FConnection.stream(sqlText(), FParams, fetcher);
        }
        buildView();
    } catch (...) {
        d->freeRows();
        d->windows.reset();
        dropMadeFields();
        throw;
    }
    FState = DatasetState::Browse;
    // With rows, the first is current and only bof is set; without rows, the position is -1 and
    // both bof and eof are set.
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
    d->windows.reset();
    d->sortIndex.reset();
    FState = DatasetState::Inactive;
    // Sent before the made fields are destroyed, so that a listener can still follow a Field
    // pointer it holds. By the time afterClose runs, those fields are gone.
    send(DataEvent::Kind::Closed);
    dropMadeFields();
    if (afterClose)
        afterClose(*this);
}

// Returns false only when pending input or holdRefresh prevents the reading; an inactive dataset
// has nothing to read and returns true.
bool Dataset::refresh()
{
    if (!active())
        return true;
    if (editing() || (holdRefresh && holdRefresh()))
        return false;
    // The key is taken before the rows are replaced, since value() reads from the current row.
    const Field* id = findField(QStringLiteral("ID"));
    const QVariant key = id && d->cur >= 0 ? id->value() : QVariant();
    const int position = d->cur;
    if (d->windows)
        buildView(); // the keys are read before the rows go: a failed query leaves them as they were
    else
        readAllAnew();
    const int row = key.isNull() ? -1 : rowWithKey(key);
    // Without the old key the position is kept as far as it exists: position 7 with 5 rows left
    // gives 4, position -1 with 3 new rows gives 0, and no rows give -1.
    d->cur =
        row >= 0 ? row : std::min(std::max(position, 0), recordCount() - 1); // rows where there were none: the first
    d->bof = d->eof = d->view.empty();
    send(DataEvent::Kind::Reset, d->cur);
    return true;
}

void Dataset::readAllAnew()
{
    Impl old; // the rows read before, freed with it once the new ones are in, kept when the query fails
    std::swap(old.blocks, d->blocks);
    std::swap(old.rowBytes, d->rowBytes);
    try {
        Impl::Fetcher fetcher(*this);
        FConnection.stream(sqlText(), FParams, fetcher);
    } catch (...) {
        std::swap(old.blocks, d->blocks);
        std::swap(old.rowBytes, d->rowBytes);
        throw;
    }
    buildView();
}

// The statements of a windowed dataset bind parameters of their own ("tv_…"): a query that has such a name is read
// whole rather than have its value taken for ours.
bool Dataset::bindsOwnNames() const
{
    return std::any_of(FParams.begin(), FParams.end(), [](const auto& param) {
        return param.first.startsWith(QLatin1String("tv_"), Qt::CaseInsensitive);
    });
}

// Returns the view position of the row with this ID, or -1. A dataset read whole is searched row
// by row, so the cost grows with the number of rows.
int Dataset::rowWithKey(const QVariant& key) const
{
    if (d->windows)
        return rowOfKey(key.toLongLong());
    const Field& id = fieldByName(QStringLiteral("ID"));
    for (int row = 0; row < recordCount(); ++row)
        if (FieldValue::fromRaw(d->raw(d->view[std::size_t(row)], id.index()), FieldKind::Integer) == key)
            return row;
    return -1;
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

// ---- field values ----

QVariant Dataset::readValue(const Field& field) const
{
    // A RowScope redirects reads to another row without moving the current one. The buffer belongs
    // to the current row alone, so a scoped read of a different row gets its stored values even
    // during an edit.
    const int row = d->scope == NoScope ? d->cur : d->scope;
    if (editing() && row == d->cur)
        return d->buffer[std::size_t(field.index())];
    if (row < 0 || row >= recordCount())
        return {};
    return FieldValue::fromRaw(d->raw(d->view[std::size_t(row)], field.index()), field.kind());
}

QVariant Dataset::readOldValue(const Field& field) const
{
    // Skips the edit buffer and so gives the stored value during an edit. A row being inserted has
    // no old value and yields an invalid QVariant.
    const int row = d->scope == NoScope ? d->cur : d->scope;
    if (row < 0 || row >= recordCount() || (FState == DatasetState::Insert && row == d->cur))
        return {};
    return FieldValue::fromRaw(d->raw(d->view[std::size_t(row)], field.index()), field.kind());
}

// Scopes may be nested: each puts back the row it found, so they must end in the reverse order of
// their creation.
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
    // Calls are counted, so two disables need two enables. The one Reset at the end stands in for
    // the events held back meanwhile.
    if (--FDisableCount == 0)
        send(DataEvent::Kind::Reset, d->cur);
}

void Dataset::attach(DataSource* source)
{
    // setDataset() stores the new dataset first and then calls attach() again; that second call
    // passes this test and enters the source in the list.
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
    // setDataset(nullptr) calls back into detach(), where the source no longer names this dataset,
    // so the recursion ends there.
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
    // A source detached by an earlier handler may already be destroyed, so its pointer is looked
    // up in the live list before it is followed. One attached during the round does not get this
    // event.
    for (DataSource* source : sources)
        if (std::find(d->sources.begin(), d->sources.end(), source) != d->sources.end())
            source->notify(event);
}
} // namespace db
