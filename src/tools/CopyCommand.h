#pragma once

#include <QStringList>
#include <cstdio>

namespace tools {

// The program teilvorrat-copy: `teilvorrat-copy [--replace] [--create-schema] [--verify] [-q] SOURCE TARGET`.
// Reports go to `out`, failures to `err`. Returns the exit code: 0 done and equal, 1 failed or different,
// 2 a wrong call.
int runCopyCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);

} // namespace tools
