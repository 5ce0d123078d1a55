#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace core {
class IniFile;
}
namespace db {
class Connection;
}

// A database the program can work on: an SQLite file, or a MySQL/MariaDB server (one or several hosts).
struct DatabaseChoice
{
    QString protocol = QStringLiteral("sqlite-3");
    QString hostName;
    int port = 0;
    QString database;
    QString user;
    QString password;

    bool isSqlite() const;
    // What the status bar and the list of recent ones call it: "SQLite: /pfad/Teilvorrat.sq3",
    // "Server: teilvorrat auf db1,db2:3307 (Port 3306, Benutzer werkstatt)".
    QString description() const;
    bool sameDatabase(const DatabaseChoice& other) const; // the password aside

    static DatabaseChoice of(const db::Connection& connection);
    void applyTo(db::Connection& connection) const;

    // The [DB] keys as the start reads them; empty texts as one blank, as the start writes them.
    void writeTo(core::IniFile& ini) const;

    // The recently used databases, newest first, in [Zuletzt]; passwords are never kept there.
    static std::vector<DatabaseChoice> recent(const core::IniFile& ini);
    static void addRecent(core::IniFile& ini, const DatabaseChoice& choice);
    static constexpr int RecentCount = 8;
};

// Connects to the choice on a connection of its own and closes it again: "" when it worked, else the reason.
QString connectionProblem(const DatabaseChoice& choice);
