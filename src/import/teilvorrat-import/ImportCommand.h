#pragma once

#include <QStringList>
#include <cstdio>

// Runs teilvorrat-import with its arguments (without the program's name); returns the exit code.
int runImportCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);
