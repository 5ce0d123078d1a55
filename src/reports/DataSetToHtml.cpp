#include "reports/DataSetToHtml.h"

#include "db/Dataset.h"
#include "reports/CellTexts.h"
#include "reports/DatasetExport.h"
#include "reports/ExportFile.h"
#include "reports/HtmlTable.h"

#include <optional>

namespace reports {

namespace {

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
        std::vector<HtmlColumn> columns;
        for (const db::Field* field : fields) {
            FCellStarts.push_back(cellStart(field->alignment));
            columns.push_back({field->displayLabel(), field->alignment});
        }
        addHtmlTableHead(*FHtml, FTitle, columns);
    }

    void addCurrent() override
    {
        FHtml->raw(RowStart);
        for (std::size_t column = 0; column < FFields.size(); ++column)
            FHtml->raw(htmlCell(FCellStarts[column], FTexts->text(column, *FFields[column])));
        FHtml->raw(RowEnd);
    }

    void finish() override
    {
        addHtmlTableEnd(*FHtml);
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
