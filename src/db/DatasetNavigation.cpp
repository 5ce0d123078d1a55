// Moving through the rows in view: position, locate and bookmarks.
#include "db/Dataset.h"

#include "db/DatasetImpl.h"
#include "db/Error.h"
#include "db/FieldValue.h"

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
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant have = FieldValue::fromRaw(d->raw(d->view[std::size_t(row)], field.index()), field.kind());
        if (have.isNull() != wanted.isNull())
            continue;
        // Both sides are compared as text of the field's kind, so differing variant types can
        // still match. Two nulls match as well.
        if (have.isNull() || FieldValue::toText(have, field.kind()) == FieldValue::toText(wanted, field.kind())) {
            moveCurrent(row);
            return true;
        }
    }
    // A failed search leaves the position and both flags as they were.
    return false;
}

Bookmark Dataset::bookmark() const
{
    if (d->cur < 0)
        return 0;
    // The slot in the first block, 0, gives bookmark 1, which keeps 0 free for "no current row".
    return Bookmark(d->view[std::size_t(d->cur)]) + 1;
}

bool Dataset::bookmarkValid(Bookmark bookmark) const
{
    return bookmark > 0 && bookmark <= d->blocks.size() && d->blocks[bookmark - 1] != nullptr;
}

void Dataset::gotoBookmark(Bookmark bookmark)
{
    checkBrowseMode();
    // A bookmark can be valid while the filter hides its row; positionOf then gives -1 and the
    // move is refused.
    const int row = bookmarkValid(bookmark) ? d->positionOf(quint32(bookmark - 1)) : -1;
    if (row < 0)
        throw Error(QStringLiteral("%1: the bookmarked row is not available").arg(FName));
    moveCurrent(row);
}

} // namespace db
