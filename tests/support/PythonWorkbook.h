#pragma once

// Workbooks as another program writes them: the python scripts of tests/data/import run with openpyxl (Debian's
// python3-openpyxl, which scripts/deps.sh installs for the test run). Without it the test fails, never skips.

#include <QString>
#include <QStringList>

namespace testsupport {

// Runs tests/data/import/`script` to write `file`, with `arguments` after it; fails the test when it cannot.
// Returns `file`.
QString writePythonWorkbook(const QString& script, const QString& file, const QStringList& arguments = {});

} // namespace testsupport
