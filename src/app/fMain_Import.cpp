// "Datei → Bestand importieren …" and "Datei → Bestandsliste speichern …": a spreadsheet's inventory in, with its dry
// run shown before anything is booked, and the whole inventory out as one list.
#include "app/fMain.h"

#include "core/uErrMessages.h"
#include "import/Importer.h"
#include "import/InventoryList.h"
#include "import/SpreadsheetFile.h"
#include "importpage/ImportDialog.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/StatusFeedback.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

const QString ImportCaption = QStringLiteral("Bestand importieren");
const QString ListCaption = QStringLiteral("Bestandsliste speichern");

} // namespace

void TfrmMain::wireImport()
{
    QAction* in = mnDatei->addAction(QStringLiteral("Bestand &importieren …"));
    in->setObjectName(QStringLiteral("mnImport"));
    connect(in, &QAction::triggered, this, ui::guarded(this, [this] { importInventory(); }));
    QAction* out = mnDatei->addAction(QStringLiteral("Bestands&liste speichern …"));
    out->setObjectName(QStringLiteral("mnBestandsliste"));
    connect(out, &QAction::triggered, this, ui::guarded(this, [this] { saveInventoryList(); }));
}

void TfrmMain::importInventory()
{
    const QString file = ui::Dialogs::openFileName(
        ImportCaption, QString(), QStringLiteral("Tabellen (*.xlsx *.csv *.tsv *.txt);;Alle Dateien (*)"));
    if (file.isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("importInventory"));
    auto* dialog = new ImportDialog(this, DB, import::readSpreadsheet(file));
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater); // after its accepted handler has run
    connect(dialog, &QDialog::accepted, this, ui::guarded(this, [this, dialog] {
                import::ImportResult result;
                {
                    ui::WaitCursor wait;
                    result = import::importSheet(DB, dialog->sheet(), dialog->columns(), true);
                }
                uErrMessages::WriteLog(QStringLiteral("Import: ") + result.text());
                if (!result.written) {
                    ui::Dialogs::showMessage(result.text());
                    return;
                }
                refreshDatasets();
                ui::StatusFeedback::show(
                    QStringLiteral("Importiert: %1").arg(QDir::toNativeSeparators(result.fileName)));
            }));
    dialog->open();
    uErrMessages::Leave();
}

void TfrmMain::saveInventoryList()
{
    const QString file = ui::Dialogs::saveFileName(ListCaption, QString(), QStringLiteral("Bestandsliste.xlsx"),
                                                   QStringLiteral("Arbeitsmappe (*.xlsx);;CSV (*.csv)"));
    if (file.isEmpty())
        return;
    int rows = 0;
    {
        ui::WaitCursor wait;
        rows = import::writeInventoryList(DB, file);
    }
    ui::StatusFeedback::show(
        QStringLiteral("Bestandsliste gespeichert: %1 (%2 Zeilen)").arg(QDir::toNativeSeparators(file)).arg(rows));
}
