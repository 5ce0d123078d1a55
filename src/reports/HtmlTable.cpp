/*
 * Builds an HTML page around one table, in pieces that must be written in order:
 * addHtmlTableHead() opens the page and the table, the rows follow, and addHtmlTableEnd() closes
 * both. cellStart() depends only on the alignment, so its result can be reused for every cell of a
 * column.
 */
#include "reports/HtmlTable.h"

#include "reports/ExportFile.h"
#include "reports/HtmlEscape.h"

namespace reports {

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
    // Left, and any value outside the enumeration, ends here.
    return QByteArrayLiteral("align=\"left\" ");
}

QByteArray cellStart(db::Alignment alignment)
{
    return "<td \r\n" + alignmentEntry(alignment) + "\r\n><font size=2>\r\n";
}

// `start` must come from cellStart(), whose font and td tags are closed here.
QByteArray htmlCell(const QByteArray& start, const QString& text)
{
    // The blank for an empty text is added outside HtmlEscape(), which would turn its "&" into
    // "&amp;".
    return start + (text.isEmpty() ? QByteArrayLiteral("&nbsp;") : HtmlEscape(text).toUtf8()) + "</font></td>\r\n\r\n";
}

void addHtmlTableHead(ExportFile& html, const QString& title, const std::vector<HtmlColumn>& columns)
{
    html.add(QLatin1String("<html><head></head><body><font size=1 face=\"Arial, Helvetica, sans-serif\">\r\n"));
    html.add(QLatin1String("<table border=\"0\" width=\"100%\" cellspacing=\"0\"><tr><td align=\"center\">\r\n"));
    html.add(QLatin1String("<font size=4><b>") + title + QLatin1String("</b></font></td></tr></table>"));
    html.add(QLatin1String("<table border=\"1\" width=\"100%\" cellspacing=\"0\"><thead>\r\n"));
    html.add(QLatin1String("<tr valign=\"top\">\r\n"));
    for (const HtmlColumn& column : columns) {
        html.add(QLatin1String("<th "));
        // raw() adds no line end, so this line brings its own.
        html.raw(alignmentEntry(column.alignment) + "\r\n");
        html.add(QLatin1String("><b><font size=3>") + HtmlEscape(column.label) + QLatin1String("</font></b></th>\r\n"));
    }
    html.add(QLatin1String("</tr></thead>\r\n"));
}

void addHtmlTableEnd(ExportFile& html, const QString& after)
{
    // Closes the font element that the head opened right after the body tag.
    html.add(QLatin1String("</table>") + after + QLatin1String("</font></body></html>"));
}

} // namespace reports
