#include "support/PythonWorkbook.h"

#include "support/ToolRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace testsupport {

// The Debian package's interpreter, for which python3-openpyxl is installed: another python3 may come first in
// PATH.
QString writePythonWorkbook(const QString& script, const QString& file, const QStringList& arguments)
{
    const ToolRun run =
        runTool(QStringLiteral("/usr/bin/python3"),
                QStringList{QStringLiteral(TV_SOURCE_DIR "/tests/data/import/") + script, file} + arguments);
    EXPECT_EQ(run.exitCode, 0) << "python3 with openpyxl is needed (scripts/deps.sh test): " << run.all().toStdString();
    EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    return file;
}

} // namespace testsupport
