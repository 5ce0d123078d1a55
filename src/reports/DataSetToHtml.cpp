#include "reports/DataSetToHtml.h"

#include "db/Dataset.h"
#include "reports/CellTexts.h"
#include "reports/DatasetExport.h"
#include "reports/ExportFile.h"
#include "reports/HtmlEscape.h"

#include <optional>

namespace reports {

namespace {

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

void addHead(ExportFile& html, const QString& title, const std::vector<const db::Field*>& fields)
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

// The table rows: per cell the entries "<td ", the alignment entry, "><font size=2>", and the text with
// "</font></td>" and CR LF after it as one entry; each entry is followed by CR LF.
class HtmlWriter : public RecordWriter
{
public:
    HtmlWriter(const QString& title, const QString& fileName) : FTitle(title), FFileName(fileName) {}

    void begin(const std::vector<const db::Field*>& fields) override
    {
        FHtml.emplace(FFileName);
        FFields = fields;
        FTexts.emplace(fields.size());
        for (const db::Field* field : fields)
            FCellStarts.push_back("<td \r\n" + alignmentEntry(field->alignment) + "\r\n><font size=2>\r\n");
        addHead(*FHtml, FTitle, fields);
    }

    void addCurrent() override
    {
        FHtml->raw("<tr valign=\"top\">\r\n\r\n");
        for (std::size_t column = 0; column < FFields.size(); ++column) {
            FHtml->raw(FCellStarts[column]);
            const QString text = FTexts->text(column, *FFields[column]);
            FHtml->raw((text.isEmpty() ? QByteArrayLiteral("&nbsp;") : HtmlEscape(text).toUtf8()) +
                       "</font></td>\r\n\r\n");
        }
        FHtml->raw("</tr>\r\n\r\n");
    }

    void finish() override
    {
        FHtml->add(QLatin1String("</table></font></body></html>"));
        FHtml->commit();
    }

private:
    QString FTitle;
    QString FFileName;
    std::optional<ExportFile> FHtml;
    std::vector<const db::Field*> FFields;
    std::optional<CellTexts> FTexts;
    std::vector<QByteArray> FCellStarts;
};

} // namespace

void DataSetToHtml(db::Dataset& dataset, const QString& title, const QString& fileName)
{
    HtmlWriter writer(title, fileName);
    exportDataset(dataset, QStringLiteral("DataSetToHtml"), writer);
}

} // namespace reports
