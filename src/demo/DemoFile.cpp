/*
 * Creates the demo database under a temporary name and sets up the demo's own folder around it.
 * demoWorkshopFolder() only names the place, while demoWorkshopIn() fills in what is missing there
 * through makeDemoFile() and writeDatasheets().
 */
#include "demo/DemoFile.h"

#include "core/ProgramFile.h"
#include "core/ProgramFolders.h"
#include "demo/Datasheets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace demo {

void makeDemoFile(const QString& fileName, const DemoSize& size)
{
    if (QFileInfo::exists(fileName))
        throw std::runtime_error("die Datei gibt es schon: " + fileName.toStdString());
    const QString part = fileName + QStringLiteral(".part");
    // An interrupted run may have left its partial file here; the new one must start from nothing.
    QFile::remove(part);
    try {
        makeDemoSqlite(part, size);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // QFile::rename() does not overwrite, so a file that appeared under the name meanwhile is kept
    // and this run fails.
    if (!QFile::rename(part, fileName)) {
        QFile::remove(part);
        throw std::runtime_error("kann die Datei nicht anlegen: " + fileName.toStdString());
    }
}

QString demoWorkshopFolder()
{
    using core::ProgramFolders;
    const QString base = ProgramFolders::besideProgram() ? core::ProgramFile::folder()
                                                         : ProgramFolders::made(ProgramFolders::Kind::Database);
    // The name is appended directly, so both bases have to end in '/'.
    return base + QStringLiteral("Demo-Werkstatt/");
}

QString demoWorkshopIn(const QString& folder)
{
    // mkdir() makes one level only, so the parent folder must exist; the permissions are for the
    // owner alone.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("kann den Ordner der Demo-Werkstatt nicht anlegen: " + folder.toStdString());
    const QDir dir(folder);
    const QString database = dir.filePath(QStringLiteral("Demo.sq3"));
    if (!QFileInfo::exists(database))
        makeDemoFile(database);
    // Tested apart from the database, so deleting either one brings back just that one on the next
    // call.
    if (const QString datasheets = dir.filePath(QStringLiteral("Datenblätter")); !QFileInfo(datasheets).isDir())
        writeDatasheets(datasheets);
    return database;
}

} // namespace demo
