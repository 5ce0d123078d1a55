#include "FuzzFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

QString writeInputFile(const uint8_t* data, size_t size)
{
    // A fresh file each time: a target may replace the file (a save writes a new one and renames it).
    static QTemporaryDir dir; // removed when the process ends normally
    const QString fileName = dir.filePath(QStringLiteral("input"));
    QFile file(fileName);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        fail("cannot write the input file");
    return fileName;
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz target finding: %s\n", what);
    std::abort();
}

} // namespace fuzz
