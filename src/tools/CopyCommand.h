#pragma once

#include <QStringList>
#include <cstdio>

namespace tools {

// The exit statuses of teilvorrat-copy, for scripts.
enum CopyExit
{
    CopiedAndEqual = 0, // copied (or, with --verify, compared) and source and target are equal
    CopyFailed = 1,     // nothing copied, or the comparison could not be made
    WrongCall = 2,      // the command line names no valid copy
    Differs = 3,        // the comparison found a table that differs
};

// The program teilvorrat-copy: `teilvorrat-copy [--replace [--yes]] [--create-schema] [--verify] [-q] SOURCE
// TARGET`. Reports go to `out`, failures and the question before --replace to `err`. Returns a CopyExit.
int runCopyCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);

} // namespace tools
