#include "core/ProgramFolders.h"

#include "core/ProgramFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace core {

namespace {

using Kind = ProgramFolders::Kind;

// The XDG variable of a kind of folder and its default below the home folder.
std::pair<const char*, const char*> userBaseOf(Kind kind)
{
    switch (kind) {
    case Kind::Configuration:
        return {"XDG_CONFIG_HOME", ".config"};
    case Kind::Log:
        return {"XDG_STATE_HOME", ".local/state"};
    case Kind::PrintOuts:
        return {"XDG_CACHE_HOME", ".cache"};
    case Kind::Database:
        break;
    }
    return {"XDG_DATA_HOME", ".local/share"};
}

QString userFolder(Kind kind)
{
    const auto [variable, fallback] = userBaseOf(kind);
    const QString value = qEnvironmentVariable(variable);
    const QString base = QDir::isAbsolutePath(value) ? value : QDir::homePath() + QLatin1Char('/') + fallback;
    // cleanPath drops a trailing slash of the variable, so "/srv/x/" gives "/srv/x/teilvorrat/"
    // without a doubled slash.
    return QDir::cleanPath(base) + QStringLiteral("/teilvorrat/");
}

// Every folder of the path that is missing is made readable by its owner only.
void makePrivate(const QString& path)
{
    QStringList missing;
    // Climbs to the nearest existing folder and collects the missing ones outermost first, because
    // mkdir makes one level at a time. With only /home/u present, /home/u/.local/state gives
    // /home/u/.local, then /home/u/.local/state. Folders that already exist keep their mode.
    for (QString folder = QDir::cleanPath(path); !QFileInfo::exists(folder); folder = QFileInfo(folder).path())
        missing.prepend(folder);
    for (const QString& folder : missing)
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return;
}

} // namespace

bool ProgramFolders::besideProgram()
{
    const QFileInfo folder(QFileInfo(ProgramFile::path()).absolutePath());
    // Installed by the system (the package's /usr) the folder is everyone's, even where root may write to it:
    // root's settings and log there would outlive the package's removal.
    if (folder.canonicalFilePath().startsWith(QLatin1String("/usr/")))
        return false;
    return folder.isWritable() && (folder.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

QString ProgramFolders::path(Kind kind)
{
    if (!besideProgram())
        return userFolder(kind);
    switch (kind) {
    case Kind::Log:
        return ProgramFile::folder() + QStringLiteral("Log/");
    case Kind::Database:
        return QDir::currentPath() + QLatin1Char('/');
    case Kind::Configuration:
    case Kind::PrintOuts:
        break;
    }
    return ProgramFile::folder();
}

QString ProgramFolders::made(Kind kind)
{
    const QString folder = path(kind);
    if (!QFileInfo::exists(folder))
        makePrivate(folder); // beside the program only the log folder can be missing
    return folder;
}

QString ProgramFolders::databaseFile(const QString& name)
{
    if (besideProgram() || !QDir::isRelativePath(name))
        return name;
    return made(Kind::Database) + name;
}

} // namespace core
