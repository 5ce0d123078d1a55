// "Datei → Bestand importieren …" and "Datei → Bestandsliste speichern …": a spreadsheet's inventory in, with its dry
// run shown before anything is booked, and the whole inventory out as one list.
#include "app/ConfigurationFile.h"
#include "app/fMain.h"

#include "core/IniFile.h"

#include "core/uErrMessages.h"
#include "import/ImportError.h"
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

// Imports an inventory from a spreadsheet and saves the whole inventory as a list, both from
// entries added to the file menu. An import runs in two stages: importInventory reads the file,
// opens the dialog and returns; the booking happens later, in the handler of the dialog's accepted
// signal, which uses the sheet, columns and dry run the dialog holds. The chosen columns go to the
// configuration file under a key made from the headers, where the next import looks them up.
const QString ImportCaption = QStringLiteral("Bestand importieren");
const QString ListCaption = QStringLiteral("Bestandsliste speichern");
const QString ImportSection = QStringLiteral("Import");

// The columns chosen for a file are offered again for the next file with the same headers.
void rememberColumns(const QString& headers, const std::vector<import::Column>& columns)
{
    core::IniFile ini(configurationFileName());
    ini.writeString(ImportSection, headers, import::mappingText(columns));
    // A failed write is only logged: the import itself goes on without the remembered columns.
    if (!ini.updateFile())
        uErrMessages::WriteLog(QStringLiteral("Import columns not remembered: ") + ini.errorString());
}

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
    import::Sheet sheet = import::readSpreadsheet(file);
    // Captures nothing, so the dialog can still call it after this method has returned. With no
    // entry for these headers, mappingOfText gets an empty text.
    const auto remembered = [](const QStringList& headers) {
        return import::mappingOfText(
            core::IniFile(configurationFileName()).readString(ImportSection, import::headerSetKey(headers), QString()),
            headers.size());
    };
    // Worked out before the next line moves the sheet into the dialog.
    const std::vector<import::Column> chosen = remembered(import::sheetHeaders(sheet));
    auto* dialog = new ImportDialog(this, DB, std::move(sheet), chosen, import::spreadsheetSheets(file), remembered);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater); // after its accepted handler has run
    connect(
        dialog, &QDialog::accepted, this, ui::guarded(this, [this, dialog] {
            // Stored before the booking, so the choice is kept even when the import is then
            // refused or fails.
            rememberColumns(import::headerSetKey(import::sheetHeaders(dialog->sheet())), dialog->columns());
            import::ImportResult result;
            try {
                ui::WaitCursor wait;
                // The dry run goes along with the booking; an ImportOutdated is shown as a message
                // and ends the handler, while other exceptions pass on to ui::guarded.
                result = import::importSheet(DB, dialog->sheet(), dialog->columns(), true, &dialog->dryRun());
            } catch (const import::ImportOutdated& outdated) {
                ui::Dialogs::showMessage(QString::fromUtf8(outdated.what()));
                return;
            }
            uErrMessages::WriteLog(QStringLiteral("Import: ") + result.text());
            if (!result.written) {
                ui::Dialogs::showMessage(result.text());
                return;
            }
            // Reached only when the result says it was written: the open datasets then read the
            // booked rows.
            refreshDatasets();
            ui::StatusFeedback::show(
                QStringLiteral("Importiert: %1 (%2)").arg(QDir::toNativeSeparators(result.fileName), result.summary()));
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
    // Declared outside the block, whose end removes the wait cursor before the message appears.
    int rows = 0;
    {
        ui::WaitCursor wait;
        rows = import::writeInventoryList(DB, file);
    }
    ui::StatusFeedback::show(
        QStringLiteral("Bestandsliste gespeichert: %1 (%2 Zeilen)").arg(QDir::toNativeSeparators(file)).arg(rows));
}
