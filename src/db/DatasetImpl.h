#pragma once

// The inside of db::Dataset, shared by the files that implement it by concern: navigation, editing,
// sort and filter. Not part of the dataset's interface.

#include "db/Dataset.h"
#include "db/RowCodec.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace db {

constexpr int NoScope = INT_MIN;
constexpr quint32 NoSlot = UINT32_MAX;

// A table or column name in backquotes, as both engines read it.
inline QString quoted(const QString& name)
{
    return u'`' + name + u'`';
}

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

    QString fieldsOfTable;        // the table whose columns tableFields lists
    std::vector<int> tableFields; // the fields that are columns of the table the dataset writes
    QStringList tableFieldsFor;   // the dataset's fields when tableFields was made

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

} // namespace db
