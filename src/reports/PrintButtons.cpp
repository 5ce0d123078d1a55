/*
 * Handles a print button's click: finds the page's dataset, derives title and file name from the
 * button, writes the HTML file and opens it. The steps depend on their order, as the file's
 * permissions are set before the export replaces it and it is opened only after the export has
 * returned.
 */
#include "reports/PrintButtons.h"

#include "core/ProgramFolders.h"
#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "desktop/PrintOut.h"
#include "reports/DataSetToHtml.h"
#include "ui/StatusFeedback.h"

#include <QDir>
#include <QFile>
#include <QObject>

namespace reports {

QString PrintButtons::titleFor(const QString& buttonName)
{
    static const std::pair<const char*, const char*> titles[] = {
        {"spBPrint", "Bauteile"}, {"spBPrint1", "Bauteil Lager"}, {"spBPrint2", "Bauteil Adresse"},
        {"spCPrint", "Gehäuse"},  {"spKPrint", "Kiste"},          {"spAPrint", "Adressen"},
        {"spTPrint", "Typ"},
    };
    for (const auto& [button, title] : titles)
        if (buttonName == QLatin1String(button))
            return QString::fromUtf8(title);
    return QStringLiteral("Undefined!!!");
}

QString PrintButtons::fileFor(const QString& title)
{
    const QString fileName =
        core::ProgramFolders::made(core::ProgramFolders::Kind::PrintOuts) + title + QStringLiteral(".htm");
    // The export keeps the mode of the file it replaces: a print-out lists the inventory, and beside the program
    // it lies in a folder every local user may read.
    QFile file(fileName);
    // An existing file keeps its content and only changes its mode; otherwise an empty one is
    // created to carry the mode. NewOnly refuses to open a file that has appeared in the meantime,
    // so nothing is truncated here.
    if (file.exists() || file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return fileName;
}

void PrintButtons::spPrintClick(QObject* sender)
{
    uErrMessages::Enter(QStringLiteral("spPrintClick"));
    db::Dataset* dataset = FFindQuery(sender);
    if (!dataset || !dataset->active()) {
        uErrMessages::Leave();
        return;
    }
    // A null sender gives an empty name, which is in no table row and so ends as "Undefined!!!".
    const QString title = titleFor(sender ? sender->objectName() : QString());
    const QString fileName = fileFor(title);
    DataSetToHtml(*dataset, title, fileName);
    ui::StatusFeedback::show(QStringLiteral("Druckdatei geschrieben: ") + QDir::toNativeSeparators(fileName));
    desktop::OpenPrintOut(fileName);
    uErrMessages::Leave();
}

} // namespace reports
