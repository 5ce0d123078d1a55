/*
 * Writes the rows of the inventory list to a file, once as CSV text and once as an Excel workbook
 * through libxlsxwriter. Both writers take their header from inventoryColumns() and rely on the
 * cells of a row standing in that same order. A cell's QVariant type decides its form: integers
 * and doubles stay numbers, null stays an empty cell, and the rest is text. Both build the file
 * under another name and put it in place of the target at the end, so a failure on the way leaves
 * an existing list as it was.
 */
#include "import/InventoryFile.h"

#include "core/CsvField.h"
#include "import/ColumnMapping.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <memory>
#include <stdexcept>
#include <xlsxwriter.h>

namespace import {

namespace {

[[noreturn]] void failed(const QString& fileName, const QString& why)
{
    throw std::runtime_error(QStringLiteral("Die Bestandsliste %1 %2").arg(fileName, why).toStdString());
}

// Only these two types count as numbers: a quantity put into a row as a plain int would be written
// as text.
bool isNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
}

QString csvCell(const QVariant& value)
{
    if (value.isNull())
        return {};
    // The German locale gives the decimal comma and would also group thousands: 1234.5 becomes
    // "1234,5" here, but "1.234,5" without the option.
    if (value.typeId() == QMetaType::Double) {
        QLocale german(QLocale::German);
        german.setNumberOptions(QLocale::OmitGroupSeparator);
        return german.toString(value.toDouble(), 'g', 15);
    }
    if (value.typeId() == QMetaType::LongLong)
        return QString::number(value.toLongLong());
    // FormulaSafe goes first, so that CsvField sees the text just as it will stand in the cell.
    return core::CsvField(core::FormulaSafe(value.toString()));
}

struct WorkbookFree
{
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};

} // namespace

void writeInventoryCsv(const std::vector<InventoryRow>& rows, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        failed(fileName, QStringLiteral("kann nicht angelegt werden: ") + file.errorString());
    QStringList header;
    for (Column column : inventoryColumns())
        header << core::CsvField(columnName(column));
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += header.join(u';').toUtf8() + "\r\n";
    for (const InventoryRow& row : rows) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << csvCell(value);
        bytes += cells.join(u';').toUtf8() + "\r\n";
        // Rows are gathered and handed to the file whenever more than 1 MiB (1,048,576 bytes) has
        // come together, so a long list is never held whole as bytes.
        if (bytes.size() > (1 << 20)) {
            file.write(bytes);
            bytes.clear();
        }
    }
    file.write(bytes);
    // QSaveFile remembers an earlier failed write and then refuses the commit, so this one check
    // covers the writes above too. Without a commit the target stays untouched.
    if (!file.commit())
        failed(fileName, QStringLiteral("kann nicht geschrieben werden: ") + file.errorString());
}

void writeInventoryXlsx(const std::vector<InventoryRow>& rows, const QString& fileName)
{
    // The library writes the file by name: a new file beside the target takes its name once it is complete.
    const QString partial = fileName + QStringLiteral(".teilvorrat-neu");
    lxw_workbook_options options{};
    // In this mode the library keeps only the current row in memory, so cells must be written row
    // by row from the top, as the header and the loops below do.
    options.constant_memory = LXW_TRUE;
    std::unique_ptr<lxw_workbook, WorkbookFree> book(
        workbook_new_opt(QFile::encodeName(partial).constData(), &options));
    if (!book)
        failed(fileName, QStringLiteral("kann nicht angelegt werden"));
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), "Bestandsliste");
    lxw_format* bold = workbook_add_format(book.get());
    format_set_bold(bold);
    const auto& columns = inventoryColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), columnName(columns[c]).toUtf8().constData(), bold);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columns[c] == Column::Beschreibung ? 40 : 16, nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    lxw_error error = LXW_NO_ERROR;
    // Row 0 is the header, so rows[0] goes to sheet row 1. Both loops end at the first error,
    // which is kept for the message.
    for (std::size_t r = 0; r < rows.size() && error == LXW_NO_ERROR; ++r)
        for (std::size_t c = 0; c < rows[r].size() && error == LXW_NO_ERROR; ++c) {
            const QVariant& value = rows[r][c];
            if (value.isNull())
                continue;
            // 32767 characters is the most an Excel cell holds; longer text is cut so that the
            // library does not reject it.
            error = isNumber(value)
                        ? worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), value.toDouble(), nullptr)
                        : worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c),
                                                 value.toString().left(32767).toUtf8().constData(), nullptr);
        }
    // workbook_close frees the workbook whether it succeeds or not, so the pointer gives it up
    // first; otherwise it would be freed twice. It is called after a failed cell as well.
    const lxw_error closed = workbook_close(book.release());
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        QFile::remove(partial);
        failed(fileName, QStringLiteral("kann nicht geschrieben werden: ") + QString::fromUtf8(lxw_strerror(error)));
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(fileName).constData()) != 0) {
        QFile::remove(partial);
        failed(fileName, QStringLiteral("kann nicht geschrieben werden"));
    }
}

} // namespace import
