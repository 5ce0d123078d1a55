#pragma once

#include <QStringList>

// The configuration file: the program file's name with the extension ".ini", in the program's folder, or in the
// user's configuration folder when the program's folder cannot be written (core::ProgramFolders). Its folder is
// made when missing.
QString configurationFileName();

namespace core {
class IniFile;
}

// Writes the file back. It holds the placement and may hold the password: a write that fails is logged, never
// dropped silently.
void writeConfiguration(const core::IniFile& ini);

// The log's lines that say where the program keeps its files in this run.
QStringList foldersInUse();
