/*
 * Derives the configuration file's name from the program file, lists the folders in use for the
 * log, and writes the INI file back with failures reported to the log.
 */
#include "app/ConfigurationFile.h"

#include "core/IniFile.h"
#include "core/ProgramFile.h"
#include "core/ProgramFolders.h"
#include "core/uErrMessages.h"

#include <QFileInfo>

using core::ProgramFolders;

QString configurationFileName()
{
    // Only the last suffix is dropped: a program file "tool.v2.exe" gives "tool.v2.ini".
    return ProgramFolders::made(ProgramFolders::Kind::Configuration) +
           QFileInfo(core::ProgramFile::path()).completeBaseName() + QStringLiteral(".ini");
}

QStringList foldersInUse()
{
    return {QStringLiteral("Configuration file: ") + configurationFileName(),
            QStringLiteral("Log folder: ") + ProgramFolders::path(ProgramFolders::Kind::Log),
            QStringLiteral("Print-out folder: ") + ProgramFolders::path(ProgramFolders::Kind::PrintOuts),
            QStringLiteral("Folder of a relative SQLite database: ") +
                ProgramFolders::path(ProgramFolders::Kind::Database)};
}

void writeConfiguration(const core::IniFile& ini)
{
    // A failure ends here as a log line, so the caller carries on without learning of it.
    if (!ini.updateFile())
        uErrMessages::WriteLog(QStringLiteral("Error: Cannot write the configuration file ") + ini.fileName() +
                               QStringLiteral(": ") + ini.errorString());
}
