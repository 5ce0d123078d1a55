/*
 * Splits a host name into servers and turns a server back into text; serverList() skips blank
 * entries and lets addressOf() separate host and port for each of the others.
 */
#include "db/ServerList.h"

#include <QStringList>

namespace db {

namespace {

ServerAddress addressOf(const QString& entry, int defaultPort)
{
    QString host = entry;
    QString port;
    if (entry.startsWith(u'[')) {
        const qsizetype end = entry.indexOf(u']');
        host = entry.mid(1, end - 1);
        if (end >= 0 && entry.mid(end + 1).startsWith(u':'))
            port = entry.mid(end + 2);
    } else if (entry.count(u':') == 1) { // more colons: a bare IPv6 address
        host = entry.section(u':', 0, 0);
        port = entry.section(u':', 1);
    }
    bool valid = false;
    const int number = port.toInt(&valid);
    // A port that is missing or no number, as in "db1:x", gives the default port.
    return {host.trimmed(), valid ? number : defaultPort};
}

} // namespace

QString ServerAddress::text() const
{
    // Without brackets the port could not be told from the last group of an IPv6 address.
    const QString name = host.contains(u':') ? u'[' + host + u']' : host;
    return port > 0 ? name + u':' + QString::number(port) : name;
}

std::vector<ServerAddress> serverList(const QString& hostName, int defaultPort)
{
    std::vector<ServerAddress> servers;
    for (const QString& entry : hostName.split(u',', Qt::SkipEmptyParts))
        if (!entry.trimmed().isEmpty())
            servers.push_back(addressOf(entry.trimmed(), defaultPort));
    if (servers.empty())
        servers.push_back({QString(), defaultPort});
    return servers;
}

} // namespace db
