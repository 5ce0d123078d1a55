/*
 * The path set by setPath() wins until it is emptied again; path() and folder() work it out anew
 * at each call and keep nothing.
 */
#include "core/ProgramFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace core {

namespace {
QString& overridePath()
{
    static QString value;
    return value;
}
} // namespace

QString ProgramFile::path()
{
    return overridePath().isEmpty() ? QCoreApplication::applicationFilePath() : overridePath();
}

QString ProgramFile::folder()
{
    return QFileInfo(path()).absolutePath() + '/';
}

void ProgramFile::setPath(const QString& newPath)
{
    overridePath() = newPath;
}

} // namespace core
