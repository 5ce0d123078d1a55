#pragma once

#include <QStringList>
#include <cstdio>

namespace demo {

// The program teilvorrat-demo: `teilvorrat-demo [--count N] FILE` makes a new SQLite database FILE holding the
// demo workshop (N components; without --count the catalogue once). An existing FILE is never touched.
// Reports go to `out`, failures to `err`. Returns the exit code: 0 made, 1 failed, 2 a wrong call.
int runDemoCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);

} // namespace demo
