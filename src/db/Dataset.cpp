#include "db/Dataset.h"

#include "db/DataSource.h"
#include "db/DatasetImpl.h"
#include "db/Error.h"
#include "db/FieldValue.h"

namespace db {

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
        // Streamed: a server's rows go straight into the row blocks, not first all into the client library's copy.
        Impl::Fetcher fetcher(*this);
        FConnection.stream(sqlText(), FParams, fetcher);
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

bool Dataset::refresh()
{
    if (!active())
        return true;
    if (editing() || (holdRefresh && holdRefresh()))
        return false;
    const Field* id = findField(QStringLiteral("ID"));
    const QVariant key = id && d->cur >= 0 ? id->value() : QVariant();
    const int position = d->cur;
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
    int row = -1;
    if (!key.isNull())
        for (int i = 0; i < recordCount() && row < 0; ++i)
            if (FieldValue::fromRaw(d->raw(d->view[std::size_t(i)], id->index()), FieldKind::Integer) == key)
                row = i;
    d->cur =
        row >= 0 ? row : std::min(std::max(position, 0), recordCount() - 1); // rows where there were none: the first
    d->bof = d->eof = d->view.empty();
    send(DataEvent::Kind::Reset, d->cur);
    return true;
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
    const int row = d->scope == NoScope ? d->cur : d->scope;
    if (editing() && row == d->cur)
        return d->buffer[std::size_t(field.index())];
    if (row < 0 || row >= recordCount())
        return {};
    return FieldValue::fromRaw(d->raw(d->view[std::size_t(row)], field.index()), field.kind());
}

QVariant Dataset::readOldValue(const Field& field) const
{
    const int row = d->scope == NoScope ? d->cur : d->scope;
    if (row < 0 || row >= recordCount() || (FState == DatasetState::Insert && row == d->cur))
        return {};
    return FieldValue::fromRaw(d->raw(d->view[std::size_t(row)], field.index()), field.kind());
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
} // namespace db
