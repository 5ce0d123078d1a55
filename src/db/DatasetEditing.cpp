// The write path: append, edit, post, cancel and delete, and the edit buffer that fields write into.
#include "db/Dataset.h"

#include "db/DatasetImpl.h"
#include "db/Error.h"
#include "db/FieldValue.h"
#include "db/KeyTable.h"
#include "db/Rows.h"
#include "db/SqlTable.h"
#include "db/Transaction.h"
#include "db/WriteConflict.h"

#include <optional>

namespace db {

// ---- editing ----

void Dataset::requireActive() const
{
    if (!active())
        throw Error(QStringLiteral("%1: the dataset is not open").arg(FName));
}

// Every write asks here first, so a closed dataset, a read-only one or a query that does not come
// down to one table throws before any SQL is sent.
QString Dataset::writableTable() const
{
    requireActive();
    if (FReadOnly)
        throw Error(QStringLiteral("%1: the dataset is read-only").arg(FName));
    // An empty table name means refusal; `why` then carries the reason into the message.
    QString why;
    QString table = updatableTable(sqlText(), &why);
    if (table.isEmpty())
        throw Error(QStringLiteral("%1: the query cannot be modified, %2").arg(FName, why));
    return table;
}

void Dataset::append()
{
    // Called only for its refusals: a dataset that cannot be written throws here, before
    // checkBrowseMode posts or cancels the edit in progress.
    writableTable();
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    // The slot is remembered rather than the row number, so a cancelled append can find the same
    // record wherever it then stands in the view.
    d->returnSlot = d->cur >= 0 ? d->view[std::size_t(d->cur)] : NoSlot;
    // The new slot has no block: its values live only in the edit buffer until write() stores
    // them, and its key counts as 0 until then.
    d->addSlot(nullptr, 0);
    d->view.push_back(quint32(d->blocks.size() - 1));
    d->cur = recordCount() - 1;
    d->bof = d->eof = false;
    startBuffer(false);
    // Set before onNewRecord runs, because writeValue refuses fields outside edit and insert mode.
    FState = DatasetState::Insert;
    if (onNewRecord) {
        // While this is set, writeValue fills the buffer but leaves modified alone and sends
        // nothing. It must be cleared on a throw too, or later user input would pass as defaults
        // and be cancelled instead of posted.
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
    // The buffer is filled after beforeEdit, so a handler that throws leaves the dataset browsing
    // with no edit begun.
    startBuffer(true);
    FState = DatasetState::Edit;
    send(DataEvent::Kind::RowChanged, d->cur);
    if (afterEdit)
        afterEdit(*this);
}

// Sets up one value and one changed flag per field. From a row, the values are decoded from its
// block, which stays untouched as the version read; otherwise all start null.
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
    write(WriteCheck::Unchanged);
}

void Dataset::postOverwriting()
{
    write(WriteCheck::KeyOnly);
}

void Dataset::write(WriteCheck check)
{
    if (!editing())
        return;
    send(DataEvent::Kind::UpdateRecord);
    if (beforePost)
        beforePost(*this);
    // Taken after beforePost, so the checks apply to the dataset as that handler leaves it.
    const QString table = writableTable();
    const quint32 slot = d->view[std::size_t(d->cur)];
    std::optional<Transaction> unit;
    // Opened only when other tables are written along with the record; otherwise the INSERT or
    // UPDATE stands alone.
    if (writeDependants)
        unit.emplace(FConnection);
    if (FState == DatasetState::Insert)
        insertRow(table);
    else if (updateRow(table, slot, check) == 0) {
        // An empty stored version tells the conflict's receiver that the row is gone; unlike a
        // delete, a save treats that as a conflict too.
        if (check == WriteCheck::Unchanged)
            throw WriteConflict(*this, WriteConflict::Operation::Save, storedOrGone(table, slot));
        insertRow(table); // deleted meanwhile: the user's version becomes a record again, under a new key
    }
    // Runs after the record's own statement, so a new record's ID is already in the buffer for the
    // rows that refer to it.
    if (writeDependants)
        writeDependants(*this);
    // Kept as the engine stores it (a server's DATETIME drops the milliseconds), so the next save's check holds.
    std::vector<QVariant> stored;
    const Field* id = findField(QStringLiteral("ID"));
    // Read before the commit, so it includes what writeDependants wrote to this row. Without an ID
    // field, or when the row cannot be read back, the buffer stands in.
    if (!id || !readStoredRow(table, d->buffer[std::size_t(id->index())], stored))
        stored = d->buffer;
    // Commits before the row in memory changes: a failed commit throws with the edit still open
    // and the old block in place.
    if (unit)
        unit->commit();
    storeRow(slot, stored);
    // An appended slot still has key 0, and an overwritten row that had been deleted now has a new
    // key; windows are matched to slots by this value.
    if (d->windows && id)
        d->keys[slot] = stored[std::size_t(id->index())].toLongLong();
    finishEdit();
    send(DataEvent::Kind::RowChanged, d->cur);
    if (afterPost)
        afterPost(*this);
}

void Dataset::insertRow(const QString& table)
{
    QStringList columns, values;
    Params params;
    Field* id = findField(QStringLiteral("ID"));
    // A key of 0 leaves the ID column out, so the database assigns one.
    if (const long long key = id ? newKey(FConnection, table) : 0) {
        columns << quoted(id->name());
        values << QStringLiteral(":id");
        params.emplace_back(QStringLiteral("id"), key);
    }
    for (int i = 0; i < fieldCount(); ++i) {
        const QVariant& value = d->buffer[std::size_t(i)];
        // Nulls are left out, so the column's own default applies. ID is skipped because a key
        // from newKey is already listed, and one left in the buffer by a failed post must not be
        // sent again.
        if (value.isNull() || field(i).writtenApart ||
            field(i).name().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        // Parameters are named by field index, so field 3 binds as :p3 whatever characters its
        // column name holds.
        const QString param = QStringLiteral("p%1").arg(i);
        columns << quoted(field(i).name());
        values << u':' + param;
        params.emplace_back(param, value);
    }
    QString sql = QStringLiteral("INSERT INTO %1 ").arg(quoted(table));
    // With nothing to insert, the engines differ in how a row of defaults is written.
    if (columns.isEmpty())
        sql += FConnection.isSqlite() ? QStringLiteral("DEFAULT VALUES") : QStringLiteral("() VALUES ()");
    else
        sql +=
            QStringLiteral("(%1) VALUES (%2)").arg(columns.join(QLatin1String(", ")), values.join(QLatin1String(", ")));
    FConnection.exec(sql, params);
    if (id)
        d->buffer[std::size_t(id->index())] = QVariant(qlonglong(FConnection.lastInsertId()));
}

// Returns the rows the UPDATE matched: 0 when the row is gone or, checked, no longer as it was read.
long long Dataset::updateRow(const QString& table, quint32 slot, WriteCheck check)
{
    QStringList sets;
    Params params;
    bool changedApart = false;
    for (int i : tableFields(table)) {
        // The flag means written, not different: retyping a 5 over a 5 sets it. A normal post
        // sends that field, an overwriting one skips it below.
        if (!d->changed[std::size_t(i)])
            continue;
        // Overwriting keeps the other workstation's value wherever the user left the one read: a quantity read
        // before a booking, written back unchanged, would undo the booking.
        if (check == WriteCheck::KeyOnly &&
            d->buffer[std::size_t(i)] == FieldValue::fromRaw(d->raw(slot, i), field(i).kind()))
            continue;
        // Not part of this UPDATE, but remembered, so that the row is still checked before
        // writeDependants writes the field.
        if (field(i).writtenApart) {
            changedApart = changedApart || d->changed[std::size_t(i)];
            continue;
        }
        const QString param = QStringLiteral("p%1").arg(i);
        sets << quoted(field(i).name()) + QStringLiteral(" = :") + param;
        params.emplace_back(param, d->buffer[std::size_t(i)]);
    }
    // Nothing to send counts as one matched row; 0 would make write() report a conflict or insert
    // a second record.
    if (sets.isEmpty() && !changedApart)
        return 1;
    if (sets.isEmpty()) // matches the row, and locks it for writeDependants, only while it is as it was read
        sets << QStringLiteral("`ID` = `ID`");
    QString where = QStringLiteral("`ID` = :id");
    params.emplace_back(QStringLiteral("id"), keyOf(slot));
    if (check == WriteCheck::Unchanged)
        where += unchangedCondition(table, slot, params);
    return FConnection.exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(table), sets.join(QLatin1String(", ")), where), params);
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
    // State and row are taken first, because discardEdit returns to browse and may move the
    // current row, while the event must name the row that was removed.
    const bool inserting = FState == DatasetState::Insert;
    const int row = d->cur;
    discardEdit();
    send(inserting ? DataEvent::Kind::RowRemoved : DataEvent::Kind::RowChanged, row);
    if (afterCancel)
        afterCancel(*this);
}

// Drops the edit without sending events; callers report the change themselves.
void Dataset::discardEdit()
{
    if (FState == DatasetState::Insert) {
        const quint32 slot = d->view[std::size_t(d->cur)];
        d->view.erase(d->view.begin() + d->cur);
        // Only the last slot may be dropped, since removing one in the middle would shift the
        // slots after it and break their bookmarks. With 8 blocks, slot 7 goes; slot 5 would stay
        // behind without a block.
        if (slot + 1 == d->blocks.size())
            d->dropLastSlot();
        const int back = d->returnSlot == NoSlot ? -1 : d->positionOf(d->returnSlot);
        // With three rows and row 1 current, an append makes row 3 current and cancelling returns
        // to row 1. If that record has left the view, the last row is taken: min(3, 2) is 2, and
        // an empty view gives -1.
        d->cur = back >= 0 ? back : std::min(d->cur, recordCount() - 1);
        d->bof = d->eof = d->view.empty();
    }
    if (editing())
        finishEdit();
}

void Dataset::deleteRecord()
{
    // An unposted row exists only in memory, so deleting it is just a cancel.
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
    std::optional<Transaction> unit;
    if (deleteDependants) {
        unit.emplace(FConnection);
        // Dependants go before the record, and their removal is committed only once the record's
        // DELETE has been settled.
        deleteDependants(*this);
    }
    const quint32 slot = d->view[std::size_t(d->cur)];
    Params params{{QStringLiteral("id"), keyOf(slot)}};
    const QString where = QStringLiteral("`ID` = :id") + unchangedCondition(table, slot, params);
    // No match means either changed or gone. Only a version still stored is a conflict; a row
    // already gone falls through, so the dependants' removal is still committed.
    if (FConnection.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), where), params) == 0) {
        std::vector<QVariant> theirs = storedOrGone(table, slot);
        if (!theirs.empty())
            throw WriteConflict(*this, WriteConflict::Operation::Delete, std::move(theirs));
    }
    if (unit)
        unit->commit();
    removeCurrentRow();
    if (afterDelete)
        afterDelete(*this);
}

void Dataset::requireUnchanged()
{
    const QString table = writableTable();
    if (isEmpty() || FState == DatasetState::Insert)
        return;
    const quint32 slot = d->view[std::size_t(d->cur)];
    Params params{{QStringLiteral("id"), keyOf(slot)}};
    const QString where = QStringLiteral("`ID` = :id") + unchangedCondition(table, slot, params);
    // The condition is the one deleteRecord uses, tried with a SELECT. A missing row also returns
    // quietly, as a delete accepts it.
    if (!queryValue(FConnection, QStringLiteral("SELECT `ID` FROM %1 WHERE %2").arg(quoted(table), where), params)
             .isNull())
        return;
    std::vector<QVariant> theirs = storedOrGone(table, slot);
    if (!theirs.empty())
        throw WriteConflict(*this, WriteConflict::Operation::Delete, std::move(theirs));
}

// The version that stands now is the one deleted, with everything its before-delete handler removes.
void Dataset::deleteOverwriting()
{
    // Discards any edit and makes the stored version the one read, so the check in deleteRecord
    // compares against what the database holds now.
    if (!refreshRecord())
        return; // gone already
    FDeleteConfirmed = true;
    try {
        deleteRecord();
    } catch (...) {
        FDeleteConfirmed = false;
        throw;
    }
    FDeleteConfirmed = false;
}

void Dataset::removeCurrentRow()
{
    const quint32 slot = d->view[std::size_t(d->cur)];
    const int row = d->cur;
    d->freeBlock(slot);
    // The slot stays as an empty place instead of being erased, so the bookmarks of later rows
    // keep their meaning.
    d->blocks[slot] = nullptr;
    d->view.erase(d->view.begin() + row);
    // The following row moves up into the current place: deleting row 2 of 5 stays at 2, deleting
    // row 4 goes to 3, and deleting the only row gives -1.
    d->cur = std::min(row, recordCount() - 1);
    d->bof = d->eof = d->view.empty();
    send(DataEvent::Kind::RowRemoved, row);
}

bool Dataset::refreshRecord()
{
    if (isEmpty() || FState == DatasetState::Insert) {
        cancel();
        return false;
    }
    const QString table = writableTable();
    const quint32 slot = d->view[std::size_t(d->cur)];
    std::vector<QVariant> theirs = storedOrGone(table, slot);
    if (theirs.empty()) {
        // The edit is ended first, so no buffer is left open on a row about to disappear.
        cancel();
        removeCurrentRow();
        return false;
    }
    // Stored before the edit is cancelled, so the RowChanged that cancel sends already shows the
    // new version; when browsing, the event is sent here instead.
    storeRow(slot, theirs);
    if (editing())
        cancel();
    else
        send(DataEvent::Kind::RowChanged, d->cur);
    return true;
}

void Dataset::checkBrowseMode()
{
    if (!editing())
        return;
    send(DataEvent::Kind::UpdateRecord); // input a control still holds decides whether the record is modified
    // A new row holding nothing but onNewRecord's defaults counts as unmodified and disappears.
    if (d->modified)
        post();
    else
        cancel();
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
} // namespace db
