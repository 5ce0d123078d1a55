// The check printed as an HTML table like every page's print-out, and saved as CSV like every grid.
#include "bompage/BomPage.h"

#include "bom/BomCheck.h"
#include "bom/CheckTable.h"
#include "core/ProgramFile.h"
#include "reports/CsvField.h"
#include "reports/ExportFile.h"
#include "reports/HtmlEscape.h"
#include "reports/ShellOpen.h"
#include "ui/Dialogs.h"

#include <QFileInfo>

namespace bompage {

namespace {

QString title(const bom::BomCheck& check)
{
    return QStringLiteral("Stückliste %1 für %2 Platine(n)")
        .arg(QFileInfo(check.file().fileName).fileName())
        .arg(check.boards());
}

} // namespace

void BomPage::printHtml()
{
    if (!check())
        return;
    const QString fileName = core::ProgramFile::folder() + QStringLiteral("Stückliste.htm");
    const std::vector<QStringList> rows = bom::checkTable(*check());
    reports::ExportFile html(fileName);
    html.add(QLatin1String("<html><head><meta charset=\"utf-8\"></head><body>"
                           "<font size=1 face=\"Arial, Helvetica, sans-serif\">"));
    html.add(QLatin1String("<table border=\"0\" width=\"100%\" cellspacing=\"0\"><tr><td align=\"center\">"
                           "<font size=4><b>") +
             reports::HtmlEscape(title(*check())) + QLatin1String("</b></font></td></tr></table>"));
    html.add(QLatin1String("<table border=\"1\" width=\"100%\" cellspacing=\"0\">"));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QLatin1String cell(r == 0 ? "th" : "td");
        QString line = QStringLiteral("<tr valign=\"top\">");
        for (const QString& text : rows[r])
            line += QStringLiteral("<%1><font size=2>%2</font></%1>").arg(cell, reports::HtmlEscape(text));
        html.add(line + QStringLiteral("</tr>"));
    }
    html.add(QLatin1String("</table><p>") + reports::HtmlEscape(check()->summary()) +
             QLatin1String("</p></font></body></html>"));
    html.commit();
    reports::ShellOpenHtml(fileName);
}

void BomPage::saveCsv()
{
    if (!check())
        return;
    const QFileInfo source(check()->file().fileName);
    const QString fileName = ui::Dialogs::saveFileName(QStringLiteral("Als CSV speichern"), source.path(),
                                                       source.completeBaseName() + QStringLiteral("-Prüfung.csv"),
                                                       QStringLiteral("CSV-Dateien (*.csv)"));
    if (fileName.isEmpty())
        return;
    reports::ExportFile csv(fileName);
    for (const QStringList& row : bom::checkTable(*check())) {
        QStringList fields;
        for (const QString& text : row)
            fields << reports::CsvField(text);
        csv.add(fields.join(u';'));
    }
    csv.commit();
}

} // namespace bompage
