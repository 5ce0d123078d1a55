/*
 * Changes state outside the test's own objects and lifts the change in the destructor: environment
 * variables in UserHome, folder permissions in ReadOnlyFolder.
 */
#include "support/UserHome.h"

#include <QFile>
#include <stdexcept>

namespace testsupport {

UserHome::UserHome()
{
    if (!FDir.isValid())
        throw std::runtime_error("Cannot create a temporary home folder");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        // An unset variable is saved as nullopt, which keeps it apart from one set to an empty
        // value.
        FSaved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
    // Has to follow the loop, which unsets HOME as well.
    qputenv("HOME", FDir.path().toUtf8());
}

UserHome::~UserHome()
{
    for (const auto& [name, value] : FSaved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

QString UserHome::path() const
{
    return FDir.path() + QLatin1Char('/');
}

ReadOnlyFolder::ReadOnlyFolder(QString folder) : FFolder(std::move(folder))
{
    if (!QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::ExeOther))
        throw std::runtime_error("Cannot make a folder read-only");
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The owner needs write access again before the folder's entries can be deleted.
    QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace testsupport
