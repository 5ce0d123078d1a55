#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace tools {

// A database named on the command line: the path of an SQLite file, or mysql://USER@HOST:PORT/DATABASE.
// A password is never part of it.
struct DatabaseAddress
{
    enum class Kind
    {
        Sqlite,
        Mysql
    } kind = Kind::Sqlite;
    QString file; // SQLite
    QString user; // MySQL from here on
    QString host;
    int port = 3306;
    QString database;

    // Throws std::invalid_argument with a German message for a text that names no database.
    static DatabaseAddress parse(const QString& text);

    bool isMysql() const { return kind == Kind::Mysql; }
    // How the tool names the database to the user: the file, or the URL without a password.
    QString display() const;
    // Both name the same SQLite file or the same database on the same server.
    bool sameDatabaseAs(const DatabaseAddress& other) const;
    // Gives a connection the parameters (not connected).
    void configure(db::Connection& connection, const QString& password) const;
};

} // namespace tools
