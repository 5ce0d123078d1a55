// Moving through the rows in view: position, locate and bookmarks.
#include "db/Dataset.h"

#include "db/DatasetImpl.h"
#include "db/Error.h"
#include "db/FieldValue.h"
#include "db/NameSearch.h"

namespace db {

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

// moveCurrent clears both flags for a real row, so they are set after it and not before. An empty
// view gets row -1.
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
    // Covers the first row and also -1, the position when no row is current, so moveCurrent never
    // gets -2 from here.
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
    // With an empty view this passes 0 - 1 = -1, which means no current row.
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

// Callers pass a position inside the view or -1, as nothing is checked here. Moving to the row
// that is already current still resets both flags but sends no event.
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
    const auto matches = [&](const QVariant& have) {
        if (have.isNull() != wanted.isNull())
            return false;
        return have.isNull() || FieldValue::toText(have, field.kind()) == FieldValue::toText(wanted, field.kind());
    };
    int row = -1;
    if (!d->windows)
        row = firstRowTaking(field, matches);
    else if (field.name().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        row = wanted.isNull() ? -1 : rowOfKey(wanted.toLongLong());
    else if (wanted.isNull())
        row = firstRowWhere(field, quoted(field.name()) + QStringLiteral(" IS NULL"), {}, matches);
    else
        row = firstRowWhere(field, quoted(field.name()) + QStringLiteral(" = :tv_wanted"),
                            {{QStringLiteral("tv_wanted"), wanted}}, matches);
    if (row < 0)
        return false;
    moveCurrent(row);
    return true;
}

bool Dataset::locatePrefix(const QString& fieldName, const QString& prefix,
                           const std::function<bool(const QVariant&)>& accept)
{
    checkBrowseMode();
    const Field& field = fieldByName(fieldName);
    const int row = d->windows
                        ? firstRowWhere(field, quoted(field.name()) + QStringLiteral(" LIKE :tv_prefix ESCAPE '!'"),
                                        {{QStringLiteral("tv_prefix"), likeText(prefix) + u'%'}}, accept)
                        : firstRowTaking(field, accept);
    if (row < 0)
        return false;
    moveCurrent(row);
    return true;
}

int Dataset::firstRowTaking(const Field& field, const std::function<bool(const QVariant&)>& accept) const
{
    for (int row = 0; row < recordCount(); ++row)
        if (accept(FieldValue::fromRaw(d->raw(d->view[std::size_t(row)], field.index()), field.kind())))
            return row;
    return -1;
}

// Windowed, a bookmark is the row's key: the slots are made anew whenever the keys are read.
Bookmark Dataset::bookmark() const
{
    if (d->cur < 0)
        return 0;
    const quint32 slot = d->view[std::size_t(d->cur)];
    return d->windows ? Bookmark(std::max<qint64>(d->keys[slot], 0)) : Bookmark(slot) + 1;
}

bool Dataset::bookmarkValid(Bookmark bookmark) const
{
    if (d->windows)
        return bookmark > 0 && rowOfKey(qint64(bookmark)) >= 0;
    return bookmark > 0 && bookmark <= d->blocks.size() && d->blocks[bookmark - 1] != nullptr;
}

void Dataset::gotoBookmark(Bookmark bookmark)
{
    checkBrowseMode();
    int row = -1;
    if (d->windows)
        row = bookmark > 0 ? rowOfKey(qint64(bookmark)) : -1;
    else if (bookmarkValid(bookmark))
        row = d->positionOf(quint32(bookmark - 1));
    if (row < 0)
        throw Error(QStringLiteral("%1: the bookmarked row is not available").arg(FName));
    moveCurrent(row);
}

} // namespace db
