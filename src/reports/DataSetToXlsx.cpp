/*
 * Writes a dataset as an Excel workbook through libxlsxwriter. begin() reserves the replacement
 * file, creates the workbook on its path and writes the header row; addCurrent() adds one row
 * below the last; finish() lets the library write the file and only then commits it. Numbers and
 * dates become typed cells, everything else the text the grid shows. Library errors go through
 * check() or directly to FFile->fail().
 */
#include "reports/DataSetToXlsx.h"

#include "db/Field.h"
#include "reports/CellKind.h"
#include "reports/CellTexts.h"
#include "reports/DatasetExport.h"
#include "reports/FileReplacement.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <optional>
#include <xlsxwriter.h>

namespace reports {

namespace {

// The library rejects longer strings with an error. Counting UTF-16 units is on the strict side,
// since a text never has more code points than units.
constexpr qsizetype CellTextLimit = 32767;

// Frees a workbook that never reached finish(), without writing it to its file.
struct WorkbookFree
{
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

lxw_datetime spreadsheetDate(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    // The library takes seconds as a double, so 12 s and 500 ms become 12.5.
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
}

// "0.00" keeps its decimals in the sheet; a field without a display format shows what it holds.
QByteArray numberFormatOf(const db::Field& field)
{
    return field.kind() == db::FieldKind::Float ? field.displayFormat.toUtf8() : QByteArray();
}

class XlsxWriter : public RecordWriter
{
public:
    XlsxWriter(const QString& title, const QString& fileName) : FTitle(title), FFileName(fileName) {}

    void begin(const std::vector<const db::Field*>& fields) override
    {
        FFile.emplace(FFileName);
        FFile->file().close(); // the library writes the file itself, at the end
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows go to disk as they are written: any length of list
        FBook.reset(workbook_new_opt(QFile::encodeName(FFile->file().fileName()).constData(), &options));
        // The lines below use FBook unchecked, so they rely on fail() not returning.
        if (!FBook)
            FFile->fail(QStringLiteral("kann nicht angelegt werden"));
        const QByteArray sheetName = FTitle.toUtf8();
        // The title may break Excel's rules for sheet names, as "A/B" does with its slash; nullptr
        // then lets the library pick its default name.
        const bool validName = workbook_validate_sheet_name(FBook.get(), sheetName.constData()) == LXW_NO_ERROR;
        FSheet = workbook_add_worksheet(FBook.get(), validName ? sheetName.constData() : nullptr);
        FDateFormat = workbook_add_format(FBook.get());
        format_set_num_format(FDateFormat, "dd.mm.yyyy hh:mm:ss");
        lxw_format* bold = workbook_add_format(FBook.get());
        format_set_bold(bold);
        FFields = fields;
        FTexts.emplace(fields.size());
        for (std::size_t column = 0; column < fields.size(); ++column) {
            const db::Field& field = *fields[column];
            const QString label = field.displayLabel();
            check(worksheet_write_string(FSheet, 0, lxw_col_t(column), label.toUtf8().constData(), bold));
            // Room for the wider of field and header, plus two: a display width of 10 under a
            // label of 14 characters gives 16.
            worksheet_set_column(FSheet, lxw_col_t(column), lxw_col_t(column),
                                 double(std::max<qsizetype>(field.displayWidth, label.size()) + 2), nullptr);
            // Pushed for every column, also when it is nullptr, so that the index stays equal to
            // the column.
            FNumberFormats.push_back(numberFormatFor(field));
        }
        worksheet_freeze_panes(FSheet, 1, 0);
    }

    void addCurrent() override
    {
        // Row 0 holds the headers, so the first record goes to row 1. Rows must only ever go up,
        // because in constant memory mode a row already flushed can no longer be written.
        ++FRow;
        for (std::size_t column = 0; column < FFields.size(); ++column)
            addCell(lxw_col_t(column), *FFields[column]);
    }

    void finish() override
    {
        // workbook_close() frees the workbook even when it reports an error, so ownership is
        // released first; otherwise the deleter would free it a second time.
        const lxw_error closed = workbook_close(FBook.release());
        if (closed != LXW_NO_ERROR)
            FFile->fail(QStringLiteral("kann nicht geschrieben werden: ") + QString::fromUtf8(lxw_strerror(closed)));
        FFile->commit();
    }

private:
    // Returns nullptr for a field without a format of its own, which the library takes as the
    // default cell format. Otherwise the format belongs to the workbook and is not freed here.
    lxw_format* numberFormatFor(const db::Field& field)
    {
        const QByteArray format = numberFormatOf(field);
        if (format.isEmpty())
            return nullptr;
        lxw_format* number = workbook_add_format(FBook.get());
        format_set_num_format(number, format.constData());
        return number;
    }

    void addCell(lxw_col_t column, const db::Field& field)
    {
        switch (cellKindOf(field)) {
        case CellKind::Number:
            check(worksheet_write_number(FSheet, FRow, column, field.value().toDouble(), FNumberFormats[column]));
            return;
        case CellKind::DateTime: {
            lxw_datetime when = spreadsheetDate(field.asDateTime());
            check(worksheet_write_datetime(FSheet, FRow, column, &when, FDateFormat));
            return;
        }
        case CellKind::Text:
            break;
        }
        QString text = FTexts->text(column, field);
        // An empty text leaves the cell unwritten.
        if (text.isEmpty())
            return;
        // If the last unit that fits is the first half of a surrogate pair, the cut comes one
        // earlier, at 32766, because half a pair has no valid UTF-8 form.
        if (text.size() > CellTextLimit)
            text.truncate(text.at(CellTextLimit - 1).isHighSurrogate() ? CellTextLimit - 1 : CellTextLimit);
        check(worksheet_write_string(FSheet, FRow, column, text.toUtf8().constData(), nullptr));
    }

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            FFile->fail(QStringLiteral("kann nicht geschrieben werden: ") + QString::fromUtf8(lxw_strerror(error)));
    }

    QString FTitle;
    QString FFileName;
    std::optional<FileReplacement> FFile;
    // Declared after FFile and so destroyed before it: the library lets go of the workbook before
    // the replacement file is dropped.
    std::unique_ptr<lxw_workbook, WorkbookFree> FBook;
    // The sheet and the formats below belong to the workbook and dangle once finish() has closed
    // it.
    lxw_worksheet* FSheet = nullptr;
    lxw_format* FDateFormat = nullptr;
    std::vector<lxw_format*> FNumberFormats;
    std::vector<const db::Field*> FFields;
    std::optional<CellTexts> FTexts;
    lxw_row_t FRow = 0;
};

} // namespace

void DataSetToXlsx(db::Dataset& dataset, const QString& title, const QString& fileName)
{
    XlsxWriter writer(title, fileName);
    exportDataset(dataset, QStringLiteral("DataSetToXlsx"), writer);
}

} // namespace reports
