#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

// A user of its own for a test: HOME points at a new temporary folder and the XDG base directory variables
// (XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_CACHE_HOME, XDG_DATA_HOME) are unset, so the user's folders are their
// defaults below that home. Every variable is put back when it goes, also those a test set in between.
class UserHome
{
public:
    UserHome();
    ~UserHome();
    UserHome(const UserHome&) = delete;
    UserHome& operator=(const UserHome&) = delete;

    QString path() const; // with a trailing '/'
    QString filePath(const QString& name) const { return path() + name; }

private:
    QTemporaryDir FDir;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> FSaved;
};

// A folder made read-only (mode 0555, which the program honours even for root) for as long as it lives.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(QString folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString FFolder;
};

} // namespace testsupport
