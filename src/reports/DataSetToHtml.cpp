#include "reports/DataSetToHtml.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "reports/HtmlEscape.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <stdexcept>
#include <vector>

namespace reports {

namespace {

[[noreturn]] void fail(const QString& what, const QString& fileName, const QString& reason)
{
    throw std::runtime_error(
        QStringLiteral("%1 \"%2\": %3").arg(what, QFileInfo(fileName).absoluteFilePath(), reason).toStdString());
}

// The file is a list of entries, each followed by CR LF; some entries end in CR LF themselves. They go out as
// UTF-8 through a buffer into a new file that replaces the old one only once it is complete, so a failed
// export leaves the previous file as it was.
class HtmlFile
{
public:
    explicit HtmlFile(const QString& fileName) : FFile(fileName)
    {
        if (!FFile.open(QIODevice::WriteOnly))
            fail(QStringLiteral("Cannot create"), fileName, FFile.errorString());
        FBuffer.reserve(Chunk + 4096);
    }
    void add(QLatin1String entry)
    {
        raw(QByteArrayView(entry.data(), entry.size()));
        raw("\r\n");
    }
    void add(const QString& entry)
    {
        raw(entry.toUtf8());
        raw("\r\n");
    }
    // Bytes that hold whole entries with their CR LF already.
    void raw(QByteArrayView bytes)
    {
        FBuffer += bytes;
        if (FBuffer.size() >= Chunk)
            flush();
    }
    void commit()
    {
        flush();
        if (!FFile.commit())
            fail(QStringLiteral("Cannot write"), FFile.fileName(), FFile.errorString());
    }

private:
    static constexpr qsizetype Chunk = 1 << 20;
    void flush()
    {
        if (FFile.write(FBuffer) != FBuffer.size())
            fail(QStringLiteral("Cannot write"), FFile.fileName(), FFile.errorString());
        FBuffer.resize(0); // keeps the capacity
    }

    QSaveFile FFile;
    QByteArray FBuffer;
};

QByteArray alignmentEntry(db::Alignment alignment)
{
    switch (alignment) {
    case db::Alignment::Right:
        return QByteArrayLiteral("align=\"right\" ");
    case db::Alignment::Center:
        return QByteArrayLiteral("align=\"center\" ");
    case db::Alignment::Left:
        break;
    }
    return QByteArrayLiteral("align=\"left\" ");
}

std::vector<const db::Field*> visibleFields(const db::Dataset& dataset)
{
    std::vector<const db::Field*> fields;
    for (int i = 0; i < dataset.fieldCount(); ++i)
        if (dataset.field(i).visible)
            fields.push_back(&dataset.field(i));
    return fields;
}

void addHead(HtmlFile& html, const QString& title, const std::vector<const db::Field*>& fields)
{
    html.add(QLatin1String("<html><head></head><body><font size=1 face=\"Arial, Helvetica, sans-serif\">\r\n"));
    html.add(QLatin1String("<table border=\"0\" width=\"100%\" cellspacing=\"0\"><tr><td align=\"center\">\r\n"));
    html.add(QLatin1String("<font size=4><b>") + title + QLatin1String("</b></font></td></tr></table>"));
    html.add(QLatin1String("<table border=\"1\" width=\"100%\" cellspacing=\"0\"><thead>\r\n"));
    html.add(QLatin1String("<tr valign=\"top\">\r\n"));
    for (const db::Field* field : fields) {
        html.add(QLatin1String("<th "));
        html.raw(alignmentEntry(field->alignment) + "\r\n");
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

// The table rows: per cell the entries "<td ", the alignment entry and "><font size=2>" before the text, and
// "</font></td>" with CR LF after it, each followed by CR LF.
class Rows
{
public:
    explicit Rows(const std::vector<const db::Field*>& fields) : FFields(fields), FTexts(fields.size())
    {
        for (const db::Field* field : fields)
            FCellStarts.push_back("<td \r\n" + alignmentEntry(field->alignment) + "\r\n><font size=2>\r\n");
    }

    void addCurrent(HtmlFile& html)
    {
        html.raw("<tr valign=\"top\">\r\n\r\n");
        for (std::size_t column = 0; column < FFields.size(); ++column) {
            html.raw(FCellStarts[column]);
            const QString text = FTexts.text(column, *FFields[column]);
            html.add(text.isEmpty() ? QStringLiteral("&nbsp;") : HtmlEscape(text));
            html.raw("</font></td>\r\n\r\n");
        }
        html.raw("</tr>\r\n\r\n");
    }

private:
    const std::vector<const db::Field*>& FFields;
    CellTexts FTexts;
    std::vector<QByteArray> FCellStarts;
};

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

void writeHtml(db::Dataset& dataset, const QString& title, const QString& fileName)
{
    const std::vector<const db::Field*> fields = visibleFields(dataset);
    HtmlFile html(fileName);
    addHead(html, title, fields);
    Rows rows(fields);
    KeepPainted painted;
    for (dataset.first(); !dataset.eof(); dataset.next()) {
        rows.addCurrent(html);
        painted.tick();
    }
    html.add(QLatin1String("</table></font></body></html>"));
    html.commit();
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
        writeHtml(dataset, title, fileName);
        dataset.gotoBookmark(current);
    } catch (...) {
        returnAfterFailure(dataset, current);
        throw;
    }
    dataset.enableControls();
    uErrMessages::Leave();
}

} // namespace reports
