#include "tools/NewSqliteFile.h"

#include <QFile>
#include <QTemporaryFile>
#include <stdexcept>
#include <sys/stat.h>

namespace tools {

namespace {

// The permissions any new file gets from the user's umask, not the temporary file's owner-only ones.
void giveUsualPermissions(const QString& file)
{
    const mode_t mask = umask(0);
    umask(mask);
    chmod(QFile::encodeName(file).constData(), 0666 & ~mask);
}

} // namespace

NewSqliteFile::NewSqliteFile(const QString& target) : FTarget(target)
{
    QTemporaryFile file(target + QStringLiteral(".kopie-XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error(
            QStringLiteral("Ziel %1 lässt sich nicht anlegen: %2").arg(target, file.errorString()).toStdString());
    FTemporary = file.fileName();
    file.close();
    giveUsualPermissions(FTemporary);
}

NewSqliteFile::~NewSqliteFile()
{
    if (!FTemporary.isEmpty())
        for (const QString& suffix : {QString(), QStringLiteral("-journal")})
            QFile::remove(FTemporary + suffix);
}

void NewSqliteFile::finish()
{
    // Never replaces a file: one that appeared under the name meanwhile is somebody else's.
    if (!QFile::rename(FTemporary, FTarget))
        throw std::runtime_error(QStringLiteral("Ziel %1 lässt sich nicht anlegen (gibt es die Datei inzwischen?); "
                                                "nichts kopiert")
                                     .arg(FTarget)
                                     .toStdString());
    FTemporary.clear();
}

} // namespace tools
