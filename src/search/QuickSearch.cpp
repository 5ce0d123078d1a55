#include "search/QuickSearch.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"

#include <exception>

namespace search {

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// After a failed scan the controls come on again; the scan's error is the one reported, so an error of the
// page's handlers that then follow the current record is not.
void enableControlsAfterFailure(db::Dataset& dataset)
{
    try {
        dataset.enableControls();
    } catch (const std::exception&) {
    }
}

} // namespace

bool QuickSearch::startsWith(const QByteArray& name, const QByteArray& text)
{
    if (name.size() < text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (asciiLower(name[i]) != asciiLower(text[i]))
            return false;
    return true;
}

void QuickSearch::edSchnellsucheChange(const QString& text)
{
    uErrMessages::Enter(QStringLiteral("edSchnellsucheChange"));
    if (text.isEmpty()) {
        qBauteil.first();
        uErrMessages::Leave();
        return;
    }
    const db::Bookmark mark = qBauteil.bookmark();
    qBauteil.disableControls();
    try {
        if (!scanForPrefix(text.toUtf8()) && qBauteil.bookmarkValid(mark))
            qBauteil.gotoBookmark(mark);
    } catch (...) {
        enableControlsAfterFailure(qBauteil);
        throw;
    }
    // Not from a destructor: the page's handlers run here, and their errors reach the report like any other.
    qBauteil.enableControls();
    uErrMessages::Leave();
}

// Leaves the first matching record current; false when none matches. The appended blank lets a text
// ending in a blank demand the end of a word; the database is asked for the names that begin with the text
// without it.
bool QuickSearch::scanForPrefix(const QByteArray& text)
{
    QByteArray prefix = text;
    while (prefix.endsWith(' '))
        prefix.chop(1);
    return qBauteil.locatePrefix(QStringLiteral("Bezeichnung"), QString::fromUtf8(prefix), [&](const QVariant& name) {
        return startsWith(name.toString().toUtf8() + ' ', text);
    });
}

} // namespace search
