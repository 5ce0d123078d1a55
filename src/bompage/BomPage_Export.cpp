// The check printed as an HTML table like every page's print-out, and saved as CSV like every grid.
#include "bompage/BomPage.h"

#include "bom/BomCheck.h"
#include "bom/CheckTable.h"
#include "core/CsvField.h"
#include "desktop/PrintOut.h"
#include "reports/ExportFile.h"
#include "reports/HtmlEscape.h"
#include "reports/HtmlTable.h"
#include "reports/PrintButtons.h"
#include "ui/Dialogs.h"
#include "ui/StatusFeedback.h"

#include <QDir>
#include <QFileInfo>

namespace bompage {

namespace {

// Names the file without its folder. The text is not escaped here; printHtml() does that.
QString title(const bom::BomCheck& check)
{
    return QStringLiteral("Stückliste %1 für %2 Platine(n)")
        .arg(QFileInfo(check.file().fileName).fileName())
        .arg(check.boards());
}

} // namespace

// Prints the check as last counted, without asking the database again through a recount.
void BomPage::printHtml()
{
    if (!check())
        return;
    const QString fileName = reports::PrintButtons::fileFor(QStringLiteral("Stückliste"));
    const std::vector<QStringList> rows = bom::checkTable(*check());
    std::vector<reports::HtmlColumn> columns;
    std::vector<QByteArray> cellStarts;
    // Fills both lists in step, so that cellStarts[c] gives every cell of a column the same
    // alignment as its heading.
    for (int c = 0; c < int(rows.front().size()); ++c) {
        const db::Alignment alignment = bom::isNumberColumn(c) ? db::Alignment::Right : db::Alignment::Left;
        columns.push_back({rows.front()[c], alignment});
        cellStarts.push_back(reports::cellStart(alignment));
    }
    reports::ExportFile html(fileName);
    // The title names the user's file: escaped, unlike the pages' fixed titles.
    reports::addHtmlTableHead(html, reports::HtmlEscape(title(*check())), columns);
    // Row 0 holds the headings, which the table head has already used: a check with 3 lines gives
    // 4 rows, and 1 to 3 are written here.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        QByteArray line = reports::RowStart;
        for (std::size_t c = 0; c < cellStarts.size(); ++c)
            line += reports::htmlCell(cellStarts[c], rows[r][qsizetype(c)]);
        html.raw(line + reports::RowEnd);
    }
    reports::addHtmlTableEnd(html,
                             QLatin1String("<p>") + reports::HtmlEscape(check()->summary()) + QLatin1String("</p>"));
    // Must come before opening, so the print-out is finished when it is shown.
    html.commit();
    desktop::OpenPrintOut(fileName);
}

void BomPage::saveCsv()
{
    if (!check())
        return;
    // The suggestion lies beside the bill of materials under a name of its own: `regler.csv`
    // becomes `regler-Prüfung.csv`, so accepting it does not replace the source.
    const QFileInfo source(check()->file().fileName);
    const QString fileName = ui::Dialogs::saveFileName(QStringLiteral("Als CSV speichern"), source.path(),
                                                       source.completeBaseName() + QStringLiteral("-Prüfung.csv"),
                                                       QStringLiteral("CSV-Dateien (*.csv)"));
    // An empty name means the dialog was cancelled; nothing is written.
    if (fileName.isEmpty())
        return;
    reports::ExportFile csv(fileName);
    // Starts at row 0, unlike the print-out, because here the headings are an ordinary first row.
    // Each value passes csvCell() and then CsvField() before the semicolons are put between them.
    for (const QStringList& row : bom::checkTable(*check())) {
        QStringList fields;
        for (int c = 0; c < int(row.size()); ++c)
            fields << core::CsvField(bom::csvCell(row, c));
        csv.add(fields.join(u';'));
    }
    // Success is reported only after the commit, so a failure thrown by it leaves no message that
    // the file was saved.
    csv.commit();
    ui::StatusFeedback::show(QStringLiteral("Gespeichert: ") + QDir::toNativeSeparators(fileName));
}

} // namespace bompage
