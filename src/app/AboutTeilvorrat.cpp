/*
 * Builds the German text of the about box from the connection's settings and the folders in use.
 * The database part differs by kind: a file is shown by its path, a server by user, host, port and
 * database, followed by the connection state.
 */
#include "app/AboutTeilvorrat.h"

#include "app/ConfigurationFile.h"
#include "app/fMain.h"
#include "core/ProgramFolders.h"
#include "db/Connection.h"

#include <QFileInfo>

namespace {

QString databaseText(const db::Connection& DB)
{
    // A relative name is shown as an absolute path, resolved against the current directory.
    if (DB.isSqlite())
        return QStringLiteral("SQLite-Datei ") + QFileInfo(DB.database).absoluteFilePath();
    QString text =
        QStringLiteral("Server %1@%2:%3, Datenbank %4").arg(DB.user, DB.hostName).arg(DB.port).arg(DB.database);
    if (DB.connected())
        text += QStringLiteral(" (verbunden mit %1)").arg(DB.serverName());
    else
        text += QStringLiteral(" (nicht verbunden)");
    return text;
}

} // namespace

QString aboutText(const db::Connection& DB)
{
    using core::ProgramFolders;
    // All six values go into one arg() call, so a percent sign followed by a digit in a path is
    // not taken for a placeholder.
    return QStringLiteral("Teilvorrat V%1\n"
                          "Bauteilvorrat einer Elektronikwerkstatt\n\n"
                          "Datenbank: %2\n"
                          "Konfigurationsdatei: %3\n"
                          "Log: %4\n"
                          "Ausdrucke: %5\n"
                          "Ordner einer relativen SQLite-Datenbank: %6\n\n"
                          "Benutzerhandbuch: F1 oder Hilfe → Benutzerhandbuch")
        .arg(QString::fromLatin1(TeilvorratVersion), databaseText(DB), configurationFileName(),
             ProgramFolders::path(ProgramFolders::Kind::Log), ProgramFolders::path(ProgramFolders::Kind::PrintOuts),
             ProgramFolders::path(ProgramFolders::Kind::Database));
}
