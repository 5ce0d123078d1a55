/*
 * Writes a dataset as CSV through the RecordWriter interface. DataSetToCsv hands a CsvWriter to
 * exportDataset; begin opens the file and writes the header line, addCurrent adds a line for the
 * current record, and finish commits. begin has to come first, since it fills the file and text
 * members the other two use.
 */
#include "reports/DataSetToCsv.h"

#include "core/CsvField.h"
#include "db/Field.h"
#include "reports/CellKind.h"
#include "reports/CellTexts.h"
#include "reports/DatasetExport.h"
#include "reports/ExportFile.h"

#include <optional>

namespace reports {

namespace {

class CsvWriter : public RecordWriter
{
public:
    explicit CsvWriter(const QString& fileName) : FFileName(fileName) {}

    void begin(const std::vector<const db::Field*>& fields) override
    {
        FCsv.emplace(FFileName);
        FCsv->raw("\xEF\xBB\xBF");
        FFields = fields;
        // One memo per column, so it can only be made once the fields are known.
        FTexts.emplace(fields.size());
        QStringList headers;
        for (const db::Field* field : fields)
            headers << core::CsvField(core::FormulaSafe(field->displayLabel()));
        FCsv->add(headers.join(QLatin1Char(';')));
    }

    void addCurrent() override
    {
        QString line;
        for (std::size_t column = 0; column < FFields.size(); ++column) {
            if (column > 0)
                line += QLatin1Char(';');
            const db::Field& field = *FFields[column];
            const QString text = FTexts->text(column, field);
            // A number skips FormulaSafe, so that -5 stays a number despite its leading sign.
            // Quoting comes last, so an apostrophe put in front ends up inside the quotes.
            line += core::CsvField(cellKindOf(field) == CellKind::Number ? text : core::FormulaSafe(text));
        }
        FCsv->add(line);
    }

    void finish() override { FCsv->commit(); }

private:
    QString FFileName;
    std::optional<ExportFile> FCsv;
    std::vector<const db::Field*> FFields;
    std::optional<CellTexts> FTexts;
};

} // namespace

void DataSetToCsv(db::Dataset& dataset, const QString& fileName)
{
    CsvWriter writer(fileName);
    exportDataset(dataset, QStringLiteral("DataSetToCsv"), writer);
}

} // namespace reports
