/*
 * Redirects the program's path into a temporary folder and reads and writes files there as UTF-8.
 */
#include "support/ProgramFolder.h"

#include "core/ProgramFile.h"

#include <QFile>
#include <stdexcept>

namespace testsupport {

ProgramFolder::ProgramFolder()
{
    // Checked before the path is set: a constructor that throws runs no destructor, so the path
    // would stay redirected.
    if (!FDir.isValid())
        throw std::runtime_error("Cannot create a temporary program folder");
    core::ProgramFile::setPath(filePath(QStringLiteral("teilvorrat")));
}

ProgramFolder::~ProgramFolder()
{
    core::ProgramFile::setPath(QString());
}

QString ProgramFolder::path() const
{
    return FDir.path() + QLatin1Char('/');
}

QString ProgramFolder::filePath(const QString& name) const
{
    return path() + name;
}

void ProgramFolder::writeIni(const QString& text) const
{
    QFile file(iniFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Cannot write the test configuration file");
    file.write(text.toUtf8());
}

QString ProgramFolder::readIni() const
{
    return readFile(iniFile());
}

QString ProgramFolder::readFile(const QString& fileName)
{
    QFile file(fileName);
    // An empty file and one that cannot be opened give the same result.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace testsupport
