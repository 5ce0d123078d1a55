/*
 * Turns the text of a database address into a DatabaseAddress, either an SQLite file or a MySQL
 * server, and copies it into a connection's settings. parse picks the kind by the scheme and
 * refuses bad text with std::invalid_argument; kind then decides which fields the other methods
 * use. The password is no part of the address and is handed to configure separately.
 */
#include "tools/DatabaseAddress.h"

#include "db/Connection.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

namespace tools {

namespace {

const QLatin1String Scheme("mysql://");

[[noreturn]] void refuse(const QString& message)
{
    throw std::invalid_argument(message.toStdString());
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

DatabaseAddress parseMysql(const QString& text)
{
    // The text itself is never repeated in a message: it might hold a password.
    const QStringView afterScheme = QStringView(text).mid(Scheme.size());
    const qsizetype at = afterScheme.indexOf(u'@');
    // Only a colon before the first @ counts as a password: "anna:x@host/db" is refused, while the
    // port in "anna@host:3307/db" passes. This runs before QUrl parses the text, so such an
    // address gets this message and not the general one.
    if (at >= 0 && afterScheme.left(at).contains(u':'))
        refuse(QStringLiteral("Kein Passwort in der Adresse: es kommt aus TEILVORRAT_PASSWORD oder wird am "
                              "Terminal abgefragt"));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        refuse(QStringLiteral("Ungültige Server-Adresse; erwartet: mysql://BENUTZER@HOST:PORT/DATENBANK"));
    DatabaseAddress address;
    address.kind = DatabaseAddress::Kind::Mysql;
    address.user = url.userName();
    address.host = url.host();
    // 3306 applies when the address names no port.
    address.port = url.port(3306);
    // Drops the leading slash, "/lager" becoming "lager"; an empty path stays empty and is refused
    // below.
    address.database = url.path().mid(1);
    // A decoded NUL would cut the name where the server reads it, so another database than the one named
    // would be emptied by --replace; no control character names anything a user means.
    if (hasControlCharacter(address.user) || hasControlCharacter(address.host) || hasControlCharacter(address.database))
        refuse(QStringLiteral("Die Server-Adresse enthält ein Steuerzeichen in Benutzer, Host oder Datenbank"));
    if (address.user.isEmpty())
        refuse(QStringLiteral("Die Server-Adresse nennt keinen Benutzer: mysql://BENUTZER@HOST:PORT/DATENBANK"));
    if (address.database.isEmpty() || address.database.contains(u'/'))
        refuse(QStringLiteral("Die Server-Adresse nennt keine Datenbank: mysql://BENUTZER@HOST:PORT/DATENBANK"));
    return address;
}

} // namespace

DatabaseAddress DatabaseAddress::parse(const QString& text)
{
    if (text.startsWith(Scheme, Qt::CaseInsensitive))
        return parseMysql(text);
    // Only "://" marks a foreign scheme, so a Windows path such as "C:/daten/x.sq3" still counts
    // as a file. Whether the file exists is not checked here.
    if (text.contains(QLatin1String("://")))
        refuse(QStringLiteral("Unbekannte Adresse: nur eine SQLite-Datei oder mysql://... ist möglich"));
    if (text.isEmpty())
        refuse(QStringLiteral("Leerer Datenbankname"));
    DatabaseAddress address;
    address.file = text;
    return address;
}

QString DatabaseAddress::display() const
{
    if (!isMysql())
        return file;
    return QStringLiteral("mysql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

bool DatabaseAddress::sameDatabaseAs(const DatabaseAddress& other) const
{
    if (kind != other.kind)
        return false;
    if (!isMysql()) {
        const QFileInfo a(file), b(other.file);
        // canonicalFilePath resolves symbolic links but is empty for a missing file, which would
        // make two missing files look equal. Unless both exist, the absolute paths are compared.
        return a.exists() && b.exists() ? a.canonicalFilePath() == b.canonicalFilePath()
                                        : a.absoluteFilePath() == b.absoluteFilePath();
    }
    // The user is left out, because two logins can reach the same database.
    return host.compare(other.host, Qt::CaseInsensitive) == 0 && port == other.port && database == other.database;
}

void DatabaseAddress::configure(db::Connection& connection, const QString& password) const
{
    connection.sqlHourGlass = false;
    if (!isMysql()) {
        // For a file the password argument is ignored, and the connection's host, port and user
        // keep their values.
        connection.protocol = QStringLiteral("sqlite-3");
        connection.database = file;
        return;
    }
    connection.protocol = QStringLiteral("mysql-5");
    connection.hostName = host;
    connection.port = port;
    connection.database = database;
    connection.user = user;
    connection.password = password;
}

} // namespace tools
