#pragma once

// How a query's rows come into a dataset's blocks; part of the inside of db::Dataset.

#include "db/DatasetImpl.h"
#include "db/Error.h"
#include "db/FieldValue.h"

namespace db {

// Receives the rows of a query: maps the declared fields to the result's columns (or makes fields from
// the columns) and encodes each row into a block: a block of its own at the end, or, reading a window, the block
// of the slot whose key the row has.
class Dataset::Impl::Fetcher : public RowSink
{
public:
    explicit Fetcher(Dataset& dataset, const std::vector<quint32>* window = nullptr)
        : FDataset(dataset), d(*dataset.d), FWindow(window)
    {}

    void columns(const std::vector<ResultColumn>& columns) override
    {
        if (d.fields.empty())
            for (const ResultColumn& column : columns)
                makeResultField(column);
        for (const auto& field : d.fields)
            FColumns.push_back(columnOf(columns, field->name()));
        if (FWindow)
            FKeyColumn = findColumn(columns, QStringLiteral("ID"));
    }

    // Reading a window: the result names the key its rows are placed by.
    bool keyed() const { return FKeyColumn >= 0; }

    void row(const std::vector<QVariant>&) override {}

    // Every row of a result passes here: it is measured, then written straight into its own block.
    void rawRow(const RawValue* values, int) override
    {
        std::size_t size = 0;
        for (int column : FColumns)
            size += RowCodec::encodedSize(values[column]);
        if (FWindow && !keyed())
            return;
        std::uint8_t** target = FWindow ? slotOf(values[FKeyColumn]) : &(d.blocks.push_back(nullptr), d.blocks.back());
        if (!target)
            return;
        auto* block = static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(size, 1)));
        if (!block)
            throw std::bad_alloc();
        *target = block;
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

    static int findColumn(const std::vector<ResultColumn>& columns, const QString& name)
    {
        auto it = std::find_if(columns.begin(), columns.end(),
                               [&](const ResultColumn& c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
        return it == columns.end() ? -1 : int(it - columns.begin());
    }

    int columnOf(const std::vector<ResultColumn>& columns, const QString& name) const
    {
        const int column = findColumn(columns, name);
        if (column < 0)
            throw Error(QStringLiteral("%1: field %2 not found in the query result").arg(FDataset.name(), name));
        return column;
    }

    // A row of the window lands in the slot that waits for its key; one read twice is dropped.
    std::uint8_t** slotOf(const RawValue& key)
    {
        const qint64 wanted = FieldValue::fromRaw(key, FieldKind::Integer).toLongLong();
        for (quint32 slot : *FWindow)
            if (d.keys[slot] == wanted && d.blocks[slot] == NotRead)
                return &d.blocks[slot];
        return nullptr;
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
    const std::vector<quint32>* FWindow;
    std::vector<int> FColumns;
    int FKeyColumn = -1;
};

} // namespace db
