#pragma once

#include "db/Field.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace reports {

class ExportFile;

// A column of a printed table: its heading and how its cells are aligned.
struct HtmlColumn
{
    QString label;
    db::Alignment alignment = db::Alignment::Left;
};

// The alignment entry of a cell: "align=\"right\" " and so on.
QByteArray alignmentEntry(db::Alignment alignment);

// The start of a body cell as every print-out writes it: "<td ", the alignment entry and "><font size=2>",
// each followed by CR LF.
QByteArray cellStart(db::Alignment alignment);

// A whole body cell: its start, the text escaped (a blank for none), "</font></td>" and CR LF twice.
QByteArray htmlCell(const QByteArray& start, const QString& text);

// The entries of a row before and after its cells.
inline constexpr char RowStart[] = "<tr valign=\"top\">\r\n\r\n";
inline constexpr char RowEnd[] = "</tr>\r\n\r\n";

// The head every page's print-out starts with: the document, the centred title (HTML as given), and the table
// with its header row of the columns' headings (escaped).
void addHtmlTableHead(ExportFile& html, const QString& title, const std::vector<HtmlColumn>& columns);

// The end of the table and the document; `after` (HTML) stands between them.
void addHtmlTableEnd(ExportFile& html, const QString& after = {});

} // namespace reports
