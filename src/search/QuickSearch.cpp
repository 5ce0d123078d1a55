#include "search/QuickSearch.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"

namespace search {

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Switches the dataset's bound controls off for the scan and on again however the scan ends, so an
// error cannot leave the component page frozen.
class ControlsOff
{
public:
    explicit ControlsOff(db::Dataset& dataset) : FDataset(dataset) { FDataset.disableControls(); }
    ~ControlsOff() { FDataset.enableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    db::Dataset& FDataset;
};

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
    {
        ControlsOff off(qBauteil);
        if (!scanForPrefix(text.toUtf8()) && qBauteil.bookmarkValid(mark))
            qBauteil.gotoBookmark(mark);
    }
    uErrMessages::Leave();
}

// Leaves the first matching record current; false when none matches. The appended blank lets a text
// ending in a blank demand the end of a word.
bool QuickSearch::scanForPrefix(const QByteArray& text)
{
    const db::Field& name = qBauteil.fieldByName(QStringLiteral("Bezeichnung"));
    for (qBauteil.first(); !qBauteil.eof(); qBauteil.next())
        if (startsWith(name.asString().toUtf8() + ' ', text))
            return true;
    return false;
}

} // namespace search
