/*
 * Carries a database choice between its forms: the live connection, the [DB] section, and one
 * encoded line per entry of the recent list. The recent list is read completely, reordered in
 * memory and written back, with the newest entry first. Encoded lines leave the password out,
 * while the [DB] section includes it. A choice can also be tried out on a temporary connection,
 * which leaves the program's own connection alone.
 */
#include "app/DatabaseChoice.h"

#include "core/IniFile.h"
#include "db/Connection.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString Recent = QStringLiteral("Zuletzt");

// Keys count from 1 while the list counts from 0: index 0 is "Datenbank1", index 7 is
// "Datenbank8".
QString recentKey(int i)
{
    return QStringLiteral("Datenbank%1").arg(i + 1);
}

// One line of the INI file: the parts percent-encoded, so that no separator or line break of a name counts.
QString encoded(const DatabaseChoice& c)
{
    QStringList parts;
    for (const QString& part : {c.protocol, c.hostName, QString::number(c.port), c.database, c.user})
        parts << QString::fromLatin1(QUrl::toPercentEncoding(part));
    return parts.join(u'|');
}

// Reverses encoded() and returns false for a line that is no usable entry. A missing key reads as
// an empty text, which splits into one part and is refused. An SQLite entry such as
// "sqlite-3||0|%2Ftmp%2Fa.sq3|" still has five parts, because split() keeps the empty ones.
bool decoded(const QString& line, DatabaseChoice& c)
{
    const QStringList parts = line.split(u'|');
    if (parts.size() != 5)
        return false;
    QStringList texts;
    for (const QString& part : parts)
        texts << QUrl::fromPercentEncoding(part.toLatin1());
    // The values follow the member order of the struct; the last, the password, stays empty. A
    // port that is not a number becomes 0.
    c = {texts[0], texts[1], texts[2].toInt(), texts[3], texts[4], QString()};
    return !c.protocol.isEmpty() && !c.database.isEmpty();
}

QString orBlank(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

bool DatabaseChoice::isSqlite() const
{
    return protocol.compare(QLatin1String("sqlite-3"), Qt::CaseInsensitive) == 0;
}

QString DatabaseChoice::description() const
{
    if (isSqlite())
        return QStringLiteral("SQLite: ") + database;
    QString text = QStringLiteral("Server: %1 auf %2 (Port %3").arg(database, hostName).arg(port);
    if (!user.isEmpty())
        text += QStringLiteral(", Benutzer ") + user;
    return text + u')';
}

bool DatabaseChoice::sameDatabase(const DatabaseChoice& other) const
{
    if (isSqlite() != other.isSqlite())
        return false;
    // Absolute paths are compared, so a relative and a full name of one file match. Symbolic links
    // are not resolved.
    if (isSqlite())
        return QFileInfo(database).absoluteFilePath() == QFileInfo(other.database).absoluteFilePath();
    return hostName == other.hostName && port == other.port && database == other.database && user == other.user;
}

DatabaseChoice DatabaseChoice::of(const db::Connection& connection)
{
    // The order must follow the members of DatabaseChoice: four of them are plain strings in a row
    // or nearly so, and a swap would still compile.
    return {connection.protocol, connection.hostName, connection.port,
            connection.database, connection.user,     connection.password};
}

void DatabaseChoice::applyTo(db::Connection& connection) const
{
    connection.protocol = protocol;
    connection.hostName = hostName;
    connection.port = port;
    connection.database = database;
    connection.user = user;
    connection.password = password;
}

void DatabaseChoice::writeTo(core::IniFile& ini) const
{
    const QString section = QStringLiteral("DB");
    ini.writeString(section, QStringLiteral("Protocol"), protocol);
    ini.writeString(section, QStringLiteral("HostName"), orBlank(hostName));
    ini.writeInteger(section, QStringLiteral("Port"), port);
    ini.writeString(section, QStringLiteral("Database"), database);
    ini.writeString(section, QStringLiteral("User"), orBlank(user));
    ini.writeString(section, QStringLiteral("Password"), orBlank(password));
}

std::vector<DatabaseChoice> DatabaseChoice::recent(const core::IniFile& ini)
{
    std::vector<DatabaseChoice> choices;
    for (int i = 0; i < RecentCount; ++i) {
        DatabaseChoice choice;
        if (decoded(ini.readString(Recent, recentKey(i), QString()), choice))
            choices.push_back(choice);
    }
    return choices;
}

void DatabaseChoice::addRecent(core::IniFile& ini, const DatabaseChoice& choice)
{
    // The new choice comes first and its older entry is skipped, so choosing the third entry again
    // moves it to the top. When eight others are stored, the last one drops out.
    std::vector<DatabaseChoice> choices{choice};
    for (const DatabaseChoice& older : recent(ini))
        if (!older.sameDatabase(choice) && int(choices.size()) < RecentCount)
            choices.push_back(older);
    for (std::size_t i = 0; i < choices.size(); ++i) // the list only grows: no older key lies beyond it
        ini.writeString(Recent, recentKey(int(i)), encoded(choices[i]));
}

QString connectionProblem(const DatabaseChoice& choice)
{
    // Checked before the file test, so that an empty name gets its own message for either kind of
    // database.
    if (choice.database.trimmed().isEmpty())
        return choice.isSqlite() ? QStringLiteral("Keine Datei angegeben.")
                                 : QStringLiteral("Keine Datenbank angegeben.");
    if (choice.isSqlite() && !QFileInfo(choice.database).isFile()) // opening it would make an empty file
        return QStringLiteral("Die Datei gibt es nicht.");
    db::Connection connection;
    choice.applyTo(connection);
    try {
        connection.connect();
        connection.disconnect();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}
