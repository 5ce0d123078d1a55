#include "reports/DataSetToHtml.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "reports/HtmlEscape.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <stdexcept>
#include <vector>

namespace reports {

namespace {

// The file is a list of entries, each followed by CR LF; some entries end in CR LF themselves.
class Entries
{
public:
    void add(QLatin1String entry)
    {
        FBytes += QByteArrayView(entry.data(), entry.size());
        FBytes += "\r\n";
    }
    void add(const QString& entry)
    {
        FBytes += entry.toUtf8();
        FBytes += "\r\n";
    }
    const QByteArray& bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

QLatin1String alignmentEntry(db::Alignment alignment)
{
    switch (alignment) {
    case db::Alignment::Right:
        return QLatin1String("align=\"right\" ");
    case db::Alignment::Center:
        return QLatin1String("align=\"center\" ");
    case db::Alignment::Left:
        break;
    }
    return QLatin1String("align=\"left\" ");
}

std::vector<const db::Field*> visibleFields(const db::Dataset& dataset)
{
    std::vector<const db::Field*> fields;
    for (int i = 0; i < dataset.fieldCount(); ++i)
        if (dataset.field(i).visible)
            fields.push_back(&dataset.field(i));
    return fields;
}

void addHead(Entries& html, const QString& title, const std::vector<const db::Field*>& fields)
{
    html.add(QLatin1String("<html><head></head><body><font size=1 face=\"Arial, Helvetica, sans-serif\">\r\n"));
    html.add(QLatin1String("<table border=\"0\" width=\"100%\" cellspacing=\"0\"><tr><td align=\"center\">\r\n"));
    html.add(QLatin1String("<font size=4><b>") + title + QLatin1String("</b></font></td></tr></table>"));
    html.add(QLatin1String("<table border=\"1\" width=\"100%\" cellspacing=\"0\"><thead>\r\n"));
    html.add(QLatin1String("<tr valign=\"top\">\r\n"));
    for (const db::Field* field : fields) {
        html.add(QLatin1String("<th "));
        html.add(alignmentEntry(field->alignment));
        html.add(QLatin1String("><b><font size=3>") + HtmlEscape(field->displayLabel()) +
                 QLatin1String("</font></b></th>\r\n"));
    }
    html.add(QLatin1String("</tr></thead>\r\n"));
}

// The display texts of one export. A field with a display-text handler is asked once per value: its text
// follows from the value (a key's name or type path, "Ja"/"Nein", a state) and nothing is written while the
// export runs. So a long list does not walk the same type path again for every row.
class CellTexts
{
public:
    explicit CellTexts(std::size_t columns) : FMemo(columns) {}

    QString text(std::size_t column, const db::Field& field)
    {
        if (!field.onGetText)
            return field.displayText();
        // Null and the empty text may read differently; every value but null gets a prefix.
        const QString key = field.isNull() ? QString() : QLatin1Char('=') + field.asString();
        QHash<QString, QString>& memo = FMemo[column];
        const auto found = memo.constFind(key);
        return found != memo.cend() ? *found : *memo.insert(key, field.displayText());
    }

private:
    std::vector<QHash<QString, QString>> FMemo;
};

void addRow(Entries& html, const std::vector<const db::Field*>& fields, CellTexts& texts)
{
    html.add(QLatin1String("<tr valign=\"top\">\r\n"));
    for (std::size_t column = 0; column < fields.size(); ++column) {
        const db::Field* field = fields[column];
        html.add(QLatin1String("<td "));
        html.add(alignmentEntry(field->alignment));
        html.add(QLatin1String("><font size=2>"));
        const QString text = texts.text(column, *field);
        html.add(text.isEmpty() ? QStringLiteral("&nbsp;") : HtmlEscape(text));
        html.add(QLatin1String("</font></td>\r\n"));
    }
    html.add(QLatin1String("</tr>\r\n"));
}

// Lets the window repaint now and then during a long export; the user's input waits until it is done.
class KeepPainted
{
public:
    KeepPainted() { FSince.start(); }
    void tick()
    {
        if (FSince.elapsed() < 100)
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        FSince.restart();
    }

private:
    QElapsedTimer FSince;
};

QByteArray htmlOf(db::Dataset& dataset, const QString& title)
{
    const std::vector<const db::Field*> fields = visibleFields(dataset);
    Entries html;
    addHead(html, title, fields);
    KeepPainted painted;
    CellTexts texts(fields.size());
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        addRow(html, fields, texts);
        painted.tick();
    }
    html.add(QLatin1String("</table></font></body></html>"));
    return html.bytes();
}

[[noreturn]] void fail(const QString& what, const QString& fileName, const QString& reason)
{
    throw std::runtime_error(
        QStringLiteral("%1 \"%2\": %3").arg(what, QFileInfo(fileName).absoluteFilePath(), reason).toStdString());
}

void replaceFile(const QString& fileName, const QByteArray& bytes)
{
    const QFileInfo existing(fileName);
    if (existing.exists() || existing.isSymLink()) {
        QFile old(fileName);
        if (!old.remove())
            fail(QStringLiteral("Cannot delete"), fileName, old.errorString());
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("Cannot create"), fileName, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail(QStringLiteral("Cannot write"), fileName, file.errorString());
}

// After a failed export the user finds the record he was on, with the controls following it; the first error
// is the one reported, so a failure of this return is not.
void returnAfterFailure(db::Dataset& dataset, db::Bookmark current)
{
    try {
        if (dataset.bookmarkValid(current))
            dataset.gotoBookmark(current);
    } catch (const std::exception&) {
    }
    dataset.enableControls();
}

class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

void DataSetToHtml(db::Dataset& dataset, const QString& title, const QString& fileName)
{
    if (!dataset.active() || dataset.isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("DataSetToHtml"));
    BusyCursor busy;
    // A pending edit is settled first (posted when modified, else cancelled), as the first move would do;
    // the bookmark then names a record that still exists afterwards.
    dataset.checkBrowseMode();
    const db::Bookmark current = dataset.bookmark();
    dataset.disableControls();
    try {
        replaceFile(fileName, htmlOf(dataset, title));
        dataset.gotoBookmark(current);
    } catch (...) {
        returnAfterFailure(dataset, current);
        throw;
    }
    dataset.enableControls();
    uErrMessages::Leave();
}

} // namespace reports
