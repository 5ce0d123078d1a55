#pragma once

#include "db/Connection.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

enum class DatasetState
{
    Inactive,
    Browse,
    Edit,
    Insert
};
enum class SortType
{
    Ascending,
    Descending,
    Ignore
};
using Bookmark = quint64; // 0: none

// A query over the connection with its rows fetched into memory: the dataset every page works on.
// Updatable datasets write the single table after FROM in their SQL, by `ID`; read-only ones refuse to edit.
// Windowed (for the lists that grow with the inventory), it holds only the keys of its rows in memory and reads
// the rows a window at a time as they are read; sorting, filtering, locate and bookmarks keep their meaning, but
// are answered by the database, and a sort by a field is the database's order (text without regard to case).
//
// Event order (each handler may throw; the exception leaves the operation where it stands):
//   open:   beforeOpen, fetch, browse on the first row, Opened, afterOpen
//   close:  (edit discarded) beforeClose, inactive, Closed, afterClose
//   append: checkBrowseMode, beforeInsert, new row at the end current, insert, onNewRecord, RowInserted, afterInsert
//           (values set by onNewRecord are defaults: they send no FieldChanged and leave modified() false)
//   edit:   nothing while editing; on an empty dataset append; else beforeEdit, edit, RowChanged, afterEdit
//   field written: FieldChanged
//   post:   UpdateRecord, beforePost, INSERT (non-null fields but ID; ID := assigned key) or UPDATE (changed fields
//           WHERE ID and every column still as read) and writeDependants in one transaction, the row read back as
//           stored, browse, RowChanged, afterPost.
//           A failed write throws and keeps state and input; a row changed or deleted meanwhile throws WriteConflict.
//   cancel: beforeCancel, discard (an inserted row disappears: RowRemoved; else RowChanged), browse, afterCancel
//   delete: beforeDelete (may throw core::Abort), deleteDependants and DELETE WHERE ID and every column still as
//           read in one transaction (else WriteConflict, all rolled back; a row already gone counts as deleted),
//           row removed, RowRemoved, afterDelete
//   refresh: the query again, the same record current where it still exists, Reset; nothing while editing or
//           while holdRefresh says so
//   moves:  checkBrowseMode (UpdateRecord, then post or cancel), then Scrolled when the current row changed
class Dataset
{
public:
    Dataset(Connection& connection, const QString& name, bool readOnly = false);
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const QString& name() const { return FName; }
    Connection& connection() const { return FConnection; }
    bool isReadOnly() const { return FReadOnly; }
    // Windowed from the next open, where the SQL reads one table with an `ID` and nothing but WHERE and ORDER BY.
    void setWindowed(bool on);
    bool windowed() const; // open windowed

    // SQL text, held as lines.
    QString sqlText() const;          // the lines joined by "\n"
    void setSql(const QString& text); // replaces the whole text
    void addSql(const QString& line);
    void clearSql();
    void setParam(const QString& name, const QVariant& value); // ":name" in the text

    // Fields: declared before opening, or made from the result's columns when none are declared.
    Field& addField(const QString& name, FieldKind kind, int size = 0);
    int fieldCount() const;
    Field& field(int index) const;
    Field* findField(const QString& name) const;   // case-insensitive; nullptr when absent
    Field& fieldByName(const QString& name) const; // throws db::Error when absent

    void open();
    void close();
    void execSQL(); // a statement that returns no rows
    bool active() const { return FState != DatasetState::Inactive; }

    DatasetState state() const { return FState; }
    bool editing() const { return FState == DatasetState::Edit || FState == DatasetState::Insert; }
    bool isEmpty() const { return bof() && eof(); }
    bool bof() const;
    bool eof() const;
    int recordCount() const; // rows in view (after the filter)
    int recNo() const;       // position of the current row in view, -1 when none
    bool modified() const;   // a field was written since edit/append

    void first();
    void next(); // past the last row: eof() becomes true, the last row stays current
    void prior();
    void last();
    void moveTo(int row);
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void checkBrowseMode(); // posts a modified edit, cancels an unmodified one
    // The answers to a WriteConflict: write the edit over what the database holds now (by ID alone: the fields
    // the user changed from the version read, the others as they stand now; a new record when the row was
    // deleted); take the database's version of the current
    // record, discarding the edit (false: the row is gone and left the view); delete the current record in the
    // version the database holds now, its before-delete handler seeing deleteConfirmed().
    void postOverwriting();
    bool refreshRecord();
    void deleteOverwriting();
    bool deleteConfirmed() const { return FDeleteConfirmed; } // the user has already said yes to this delete
    // Throws WriteConflict (a delete's) when the current record is no longer as it was read: for the work a
    // before-delete handler does on other tables before the record itself goes.
    void requireUnchanged();
    // Reads the rows anew, keeping the current record (by ID) and else the position; false while editing.
    bool refresh();
    bool locate(const QString& fieldName, const QVariant& value); // first row in view with that value
    // Moves to the first row in view whose field `accept` takes (given its value); false, not moving, when none.
    // Windowed, the database is asked only for rows whose field begins with `prefix` as its LIKE compares, which
    // must take every row `accept` takes.
    bool locatePrefix(const QString& fieldName, const QString& prefix,
                      const std::function<bool(const QVariant&)>& accept);

    Bookmark bookmark() const; // of the current row; stays valid across sort and filter
    bool bookmarkValid(Bookmark bookmark) const;
    void gotoBookmark(Bookmark bookmark); // throws db::Error for a row that is gone

    void disableControls();
    void enableControls(); // the last one sends one Reset (a data change)
    int disableCount() const { return FDisableCount; }
    bool controlsDisabled() const { return FDisableCount > 0; }

    QString filter() const { return FFilter; } // "Field=value"; a bad expression throws when applied
    void setFilter(const QString& expression);
    bool filtered() const { return FFiltered; }
    void setFiltered(bool on);

    QString sortedFields() const { return FSortedFields; } // one field name; empty: query order
    void setSortedFields(const QString& fieldName);
    SortType sortType() const { return FSortType; }
    void setSortType(SortType type);
    void setSort(const QString& fieldName, SortType type); // both at once: one sort, one Reset

    // Reads of fields between construction and destruction of a RowScope see the given row, as when a
    // grid paints it; no event is sent and the current row does not move.
    class RowScope
    {
    public:
        RowScope(const Dataset& dataset, int row);
        ~RowScope();

    private:
        const Dataset& FDataset;
        int FSaved;
    };

    using Event = std::function<void(Dataset&)>;
    Event beforeOpen, afterOpen, beforeClose, afterClose, beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost,
        afterPost, beforeCancel, afterCancel, beforeDelete, afterDelete, onNewRecord;
    // The work on other tables that goes together with the record's DELETE (its dependants): it stays undone when
    // the record cannot be deleted.
    Event deleteDependants;
    // Its counterpart for a post: runs after the record's INSERT or UPDATE, in one transaction with it, and writes
    // what goes with the record, among it the fields marked writtenApart, which the dataset's own statement
    // leaves out. Fails the post, all rolled back, when it throws.
    Event writeDependants;
    // True holds a refresh off as an edit of this dataset does: a master whose details are being edited.
    std::function<bool()> holdRefresh;

    void attach(DataSource* source);
    void detach(DataSource* source);

    // Bytes held by the fetched rows' blocks (for the memory benchmark).
    qint64 rowMemory() const;

private:
    friend class Field;
    struct Impl;
    QVariant readValue(const Field& field) const;
    QVariant readOldValue(const Field& field) const;
    void writeValue(Field& field, const QVariant& value);
    Field& makeField(const QString& name, FieldKind kind, int size);
    void dropMadeFields();
    void requireActive() const;
    QString writableTable() const;
    void moveCurrent(int row);
    void startBuffer(bool fromRow);
    enum class WriteCheck
    {
        Unchanged, // the row must still be as it was read
        KeyOnly
    };
    void write(WriteCheck check);
    void insertRow(const QString& table);
    long long updateRow(const QString& table, quint32 slot, WriteCheck check);
    QString unchangedCondition(const QString& table, quint32 slot, Params& params);
    const std::vector<int>& tableFields(const QString& table);
    QVariant keyOf(quint32 slot) const;
    bool readStoredRow(const QString& table, const QVariant& key, std::vector<QVariant>& values);
    void storeRow(quint32 slot, const std::vector<QVariant>& values);
    std::vector<QVariant> storedOrGone(const QString& table, quint32 slot);
    void removeCurrentRow();
    void finishEdit();
    void discardEdit();
    void applyView(const std::function<void()>& undo);
    void buildView();
    bool isViewInOrder(int field, bool descending) const;
    void send(DataEvent::Kind kind, int row = -1);
    void readAllAnew();
    int rowWithKey(const QVariant& key) const;
    bool bindsOwnNames() const;
    int firstRowTaking(const Field& field, const std::function<bool(const QVariant&)>& accept) const;
    // windowed
    void openWindows();
    QString keyOrder();
    QStringList filterConditions(Params& params) const;
    std::vector<qint64> readKeys();
    void showKeys(std::vector<qint64> keys);
    int rowOfSlot(quint32 slot) const;
    int rowOfKey(qint64 key) const;
    void readWindowOf(quint32 slot);
    bool readWindow(const std::vector<quint32>& window); // false: the result has no key
    void keepResident(std::vector<quint32> window);
    int firstRowWhere(const Field& field, const QString& condition, const Params& conditionParams,
                      const std::function<bool(const QVariant&)>& accept);
    void sendEvent(const DataEvent& event);

    Connection& FConnection;
    QString FName;
    bool FReadOnly;
    bool FWindowed = false;
    QStringList FSql;
    Params FParams;
    DatasetState FState = DatasetState::Inactive;
    int FDisableCount = 0;
    QString FFilter;
    bool FFiltered = false;
    QString FSortedFields;
    SortType FSortType = SortType::Ascending;
    bool FDeleteConfirmed = false;
    std::unique_ptr<Impl> d; // rows, view order, edit buffer, fields, sources
};

} // namespace db
