// The write path: append, edit, post, cancel and delete, and the edit buffer that fields write into.
#include "db/Dataset.h"

#include "db/DatasetImpl.h"
#include "db/Error.h"
#include "db/FieldValue.h"
#include "db/SqlTable.h"

namespace db {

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
