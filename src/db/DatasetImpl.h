#pragma once

// The inside of db::Dataset, shared by the files that implement it by concern: navigation, editing,
// sort and filter. Not part of the dataset's interface.

#include "db/Dataset.h"
#include "db/RowCodec.h"
#include "db/SortIndex.h"
#include "db/WindowedQuery.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <optional>

namespace db {

constexpr int NoScope = INT_MIN;
constexpr quint32 NoSlot = UINT32_MAX;
constexpr int WindowRows = 100;     // rows a windowed dataset reads at once
constexpr int ResidentWindows = 64; // windows it keeps; older ones are read again when shown again

// The block of a row that a windowed dataset has not read yet (or has let go).
inline std::uint8_t notReadMark = 0;
inline std::uint8_t* const NotRead = &notReadMark;

// A table or column name in backquotes, as both engines read it.
inline QString quoted(const QString& name)
{
    return u'`' + name + u'`';
}

// Rows live in blocks, one block each; a slot's index + 1 is the row's bookmark, so bookmarks survive
// sorting and filtering, which only rebuild the view (the list of blocks shown, in order).
// A windowed dataset holds the keys of all its rows in order instead, one slot each, and reads a row's block
// (with those around it) when it is first read; sorting and filtering read the keys anew, and bookmarks are keys.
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

    std::optional<WindowedQuery> windows;      // while open windowed
    std::vector<qint64> keys;                  // windowed: each slot's key, 0 for a row not posted yet
    std::deque<std::vector<quint32>> resident; // windowed: the slots of each window read, oldest first
    std::function<void(quint32 slot)> load;    // windowed: reads the window of a slot not read yet
    std::optional<SortIndex> sortIndex;        // windowed: of the field last sorted by

    ~Impl() { freeRows(); }

    static bool isRead(const std::uint8_t* block) { return block && block != NotRead; }

    void freeBlock(quint32 slot)
    {
        if (isRead(blocks[slot])) {
            rowBytes -= qint64(RowCodec::blockSize(blocks[slot], fieldCount()));
            std::free(blocks[slot]);
        }
    }

    void freeRows()
    {
        for (std::uint8_t* block : blocks)
            if (isRead(block))
                std::free(block);
        blocks.clear();
        view.clear();
        keys.clear();
        resident.clear();
        rowBytes = 0;
        cur = -1;
        bof = eof = true;
    }

    // A row of its own at the end; windowed with its key.
    void addSlot(std::uint8_t* block, qint64 key)
    {
        blocks.push_back(block);
        if (windows)
            keys.push_back(key);
    }

    void dropLastSlot()
    {
        blocks.pop_back();
        if (windows)
            keys.pop_back();
    }

    int fieldCount() const { return int(fields.size()); }

    void storeBlock(quint32 slot)
    {
        std::uint8_t* block = RowCodec::makeBlock(scratch);
        freeBlock(slot);
        blocks[slot] = block;
        rowBytes += qint64(scratch.size());
    }

    RawValue raw(quint32 slot, int field) const
    {
        if (blocks[slot] == NotRead)
            load(slot);
        return isRead(blocks[slot]) ? RowCodec::get(blocks[slot], field) : RawValue();
    }

    int positionOf(quint32 slot) const
    {
        auto it = std::find(view.begin(), view.end(), slot);
        return it == view.end() ? -1 : int(it - view.begin());
    }

    class Fetcher;
};

} // namespace db
