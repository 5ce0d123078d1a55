#pragma once

#include "import/ColumnMapping.h"
#include "import/ImportResult.h"
#include "import/Sheet.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Connection;
}

// "Bestand importieren": the first rows of the table, the column each header was given to (changeable, and "nicht
// importieren"), and the dry run's list, made again on every change of a column. A workbook of several sheets
// gets a choice of the sheet ("Blatt"), which reads the chosen one and starts with its remembered columns.
// "Importieren" is enabled only when the dry run found no problem and something to change; pressing it accepts the
// dialog, and the caller imports with the columns chosen. Not modal to an event loop of its own, so the window's tick
// goes on.
class ImportDialog : public QDialog
{
    Q_OBJECT
public:
    // `chosen`: the columns to start with (one per header, as remembered for these headers); empty: by the headers.
    // `remembered`: the columns chosen before for a sheet's headers (empty: none).
    using Remembered = std::function<std::vector<import::Column>(const QStringList& headers)>;
    ImportDialog(QWidget* parent, db::Connection& DB, import::Sheet sheet, std::vector<import::Column> chosen = {},
                 const QStringList& sheets = {}, Remembered remembered = {});

    const import::Sheet& sheet() const { return FSheet; }
    std::vector<import::Column> columns() const;
    const import::ImportResult& dryRun() const { return FDryRun; }

private:
    void fillPreview(std::vector<import::Column> chosen);
    void runDryRun();
    void readSheet(const QString& name);

    db::Connection& FDB;
    import::Sheet FSheet;
    Remembered FRemembered;
    import::ImportResult FDryRun;
    QTableWidget* FPreview = nullptr;
    QPlainTextEdit* FList = nullptr;
    QPushButton* FImport = nullptr;
};
