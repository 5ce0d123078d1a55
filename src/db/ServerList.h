#pragma once

#include <QString>
#include <vector>

namespace db {

// One server of the connection's host name: a name or address and its port (0: the client's default).
struct ServerAddress
{
    QString host;
    int port = 0;
    QString text() const; // "db2:3307", "[::1]:3307", "db1" without a port
};

// The servers a host name lists, separated by commas, each optionally with ":port" ("db1,db2:3307,db3"; an IPv6
// address with a port in brackets, "[::1]:3307"). Entries without a port take `defaultPort`. An empty host name
// is one server with an empty name, which the client reads as the local one.
std::vector<ServerAddress> serverList(const QString& hostName, int defaultPort);

} // namespace db
