/*
 * Lets the user assign a file's columns to inventory fields and shows at once what an import would
 * do. The combo boxes in row 0 of the preview table are themselves the store of the assignment,
 * and columns() reads it back from them. Choosing another sheet reads it, refills the preview and
 * repeats the dry run; changing one column just repeats the dry run, whose result decides whether
 * the import button is enabled. importSheet is called here without writing, and accepting just
 * closes the dialog.
 */
#include "importpage/ImportDialog.h"

#include "import/ImportLine.h"
#include "import/Importer.h"
#include "import/SpreadsheetFile.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int PreviewRows = 5;

// Each entry carries its column's enum value as data, which columns() casts back; the text shown
// plays no part in that. None is added separately, ahead of the fields from inventoryColumns().
QComboBox* columnChoice(QWidget* parent, import::Column chosen)
{
    auto* box = new QComboBox(parent);
    box->addItem(import::columnName(import::Column::None), int(import::Column::None));
    for (import::Column column : import::inventoryColumns())
        box->addItem(import::columnName(column), int(column));
    box->setCurrentIndex(box->findData(int(chosen)));
    return box;
}

} // namespace

ImportDialog::ImportDialog(QWidget* parent, db::Connection& DB, import::Sheet sheet, std::vector<import::Column> chosen,
                           const QStringList& sheets, Remembered remembered)
    : QDialog(parent), FDB(DB), FSheet(std::move(sheet)), FRemembered(std::move(remembered))
{
    setObjectName(QStringLiteral("dlgImport"));
    setWindowTitle(QStringLiteral("Bestand importieren: ") + QFileInfo(FSheet.fileName).fileName());
    auto* layout = new QVBoxLayout(this);
    // The box starts on the first name, so the sheet passed in should be the workbook's first.
    if (sheets.size() > 1) {
        auto* row = new QHBoxLayout;
        auto* choice = new QComboBox(this);
        choice->setObjectName(QStringLiteral("cbBlatt"));
        choice->addItems(sheets);
        auto* label = new QLabel(QStringLiteral("&Blatt:"), this);
        label->setBuddy(choice);
        row->addWidget(label);
        row->addWidget(choice);
        row->addStretch(1);
        layout->addLayout(row);
        // Connected after addItems, because filling an empty box changes its current text and
        // would read the sheet again.
        connect(choice, &QComboBox::currentTextChanged, this,
                ui::guarded(this, [this](const QString& name) { readSheet(name); }));
    }
    layout->addWidget(new QLabel(QStringLiteral("Spalten und erste Zeilen der Datei; die Auswahl über jeder Spalte "
                                                "sagt, wohin sie gelesen wird:"),
                                 this));
    FPreview = new QTableWidget(this);
    FPreview->setObjectName(QStringLiteral("grdImportVorschau"));
    FPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(FPreview, 3);
    layout->addWidget(new QLabel(QStringLiteral("Probelauf (noch ist nichts geändert):"), this));
    FList = new QPlainTextEdit(this);
    FList->setObjectName(QStringLiteral("memImportProbelauf"));
    FList->setReadOnly(true);
    layout->addWidget(FList, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    FImport = buttons->addButton(QStringLiteral("&Importieren"), QDialogButtonBox::AcceptRole);
    FImport->setObjectName(QStringLiteral("btnImportieren"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // These two come last, since the dry run needs the preview's boxes, FList and FImport to
    // exist.
    fillPreview(std::move(chosen));
    runDryRun();
    resize(900, 600);
}

// Another sheet of the workbook: read, with the columns remembered for its headers or found by them.
void ImportDialog::readSheet(const QString& name)
{
    // Comes first, as the headers below are taken from it. If reading throws, the assignment does
    // not happen and the old sheet stays.
    FSheet = import::readSpreadsheet(FSheet.fileName, name);
    fillPreview(FRemembered ? FRemembered(import::sheetHeaders(FSheet)) : std::vector<import::Column>{});
    runDryRun();
}

void ImportDialog::fillPreview(std::vector<import::Column> chosen)
{
    const QStringList headers = import::sheetHeaders(FSheet);
    // A given choice counts if it has one entry per column; with another size, such as the empty
    // vector from readSheet, the columns are mapped by their headers.
    const std::vector<import::Column> mapped =
        chosen.size() == std::size_t(headers.size()) ? std::move(chosen) : import::mapColumns(headers);
    // From the header row on: a title above it is not read.
    const std::size_t first = FSheet.header;
    // header must not exceed the number of rows, or the unsigned subtraction wraps around. With 12
    // rows and header 2 this is min(10, 6) = 6 rows of the file, which makes 7 table rows.
    const std::size_t shown = std::min<std::size_t>(FSheet.rows.size() - first, PreviewRows + 1); // with the header
    const int rows = int(shown) + 1;
    FPreview->clear();
    FPreview->setColumnCount(int(headers.size()));
    FPreview->setRowCount(rows); // row 0: the column choices; then the file's header and first rows
    for (int c = 0; c < headers.size(); ++c) {
        QComboBox* choice = columnChoice(FPreview, mapped[std::size_t(c)]);
        choice->setObjectName(QStringLiteral("cbSpalte_%1").arg(c));
        // Connected after columnChoice has set the index, so building the boxes starts no dry run;
        // one started halfway would meet columns that have no box yet.
        connect(choice, &QComboBox::currentIndexChanged, this, ui::guarded(this, [this] { runDryRun(); }));
        FPreview->setCellWidget(0, c, choice);
        for (int r = 1; r < rows; ++r) {
            // Table row 1 shows rows[first], the header, hence r - 1. A row can have fewer cells
            // than the header, so the index is checked before use.
            const auto& cells = FSheet.rows[first + std::size_t(r - 1)].cells;
            const QString text = std::size_t(c) < cells.size() ? import::cellText(cells[std::size_t(c)]) : QString();
            auto* item = new QTableWidgetItem(text);
            if (r == 1) { // the file's header
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            FPreview->setItem(r, c, item);
        }
    }
    // Row 0 holds the choices; the others are numbered as in the file.
    QStringList lines{QStringLiteral("Feld")};
    for (int r = 1; r < rows; ++r)
        lines << QString::number(FSheet.rows[first + std::size_t(r - 1)].line);
    FPreview->setVerticalHeaderLabels(lines);
    FPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FPreview->horizontalHeader()->hide(); // the choices above the file's own header name the columns
}

// Needs a filled preview: for a column without a combo box in row 0 the cast gives null. The
// entries follow the order of the file's columns.
std::vector<import::Column> ImportDialog::columns() const
{
    std::vector<import::Column> chosen;
    for (int c = 0; c < FPreview->columnCount(); ++c)
        chosen.push_back(import::Column(qobject_cast<QComboBox*>(FPreview->cellWidget(0, c))->currentData().toInt()));
    return chosen;
}

void ImportDialog::runDryRun()
{
    std::vector<import::Column> chosen = columns();
    // An incomplete assignment is normal while the user is still choosing, so the error text goes
    // into the list in place of the result.
    try {
        FDryRun = import::importSheet(FDB, FSheet, chosen, false);
        FList->setPlainText(FDryRun.text());
        FImport->setEnabled(FDryRun.problems.empty() && !FDryRun.changesNothing());
    } catch (const std::exception& error) { // no column for the component yet
        // Cleared so that the result of an earlier choice is not kept beside the new one.
        FDryRun = {};
        FList->setPlainText(QString::fromUtf8(error.what()));
        FImport->setEnabled(false);
    }
}
