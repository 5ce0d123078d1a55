/*
 * Keeps one map for the life of the process, from a dialog's kind to the folder of its last chosen
 * file. remember() fills it, and both lookups read it through last(). Proposed and remembered
 * folders are tested at each lookup, so one that has vanished is passed over but stays in the map.
 * Opening and saving differ only in which of the two they try first.
 */
#include "ui/StartFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <map>

namespace ui {

namespace {

std::map<QString, QString>& lastFolders()
{
    static std::map<QString, QString> folders;
    return folders;
}

bool insideCache(const QString& folder)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString cacheClean = QDir::cleanPath(cache);
    // The added slash keeps siblings out: with the cache at /home/u/.cache, /home/u/.cache/x is
    // inside and /home/u/.cache2 is not.
    return clean == cacheClean || clean.startsWith(cacheClean + u'/');
}

QString last(const QString& kind)
{
    const auto found = lastFolders().find(kind);
    return found != lastFolders().end() && StartFolders::usable(found->second) ? found->second : QString();
}

} // namespace

// A relative folder ("." when no file was chosen yet) would be the working folder, which says nothing here.
bool StartFolders::usable(const QString& folder)
{
    return !folder.isEmpty() && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir() && !insideCache(folder);
}

QString StartFolders::forOpening(const QString& kind, const QString& proposed)
{
    if (usable(proposed))
        return proposed;
    const QString remembered = last(kind);
    return remembered.isEmpty() ? documents() : remembered;
}

QString StartFolders::forSaving(const QString& kind, const QString& proposed)
{
    const QString remembered = last(kind);
    if (!remembered.isEmpty())
        return remembered;
    return usable(proposed) ? proposed : documents();
}

void StartFolders::remember(const QString& kind, const QString& chosenFile)
{
    // A cancelled dialog hands over an empty name, which must not overwrite the remembered folder.
    if (!chosenFile.isEmpty())
        lastFolders()[kind] = QFileInfo(chosenFile).absolutePath();
}

QString StartFolders::documents()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void StartFolders::forgetAll()
{
    lastFolders().clear();
}

} // namespace ui
