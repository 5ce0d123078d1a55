#pragma once

#include "db/Connection.h"
#include "support/DemoData.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {

// A throwaway MariaDB server on loopback (scripts/mariadb.sh), loaded with the demo data, and `DB` connected
// to it. The `mariadb` client runs statements on the same data for comparison.
class MariaDemo
{
public:
    MariaDemo(const DemoSize& size, int port);
    ~MariaDemo();
    MariaDemo(const MariaDemo&) = delete;
    MariaDemo& operator=(const MariaDemo&) = delete;

    // Milliseconds the `mariadb` client takes for `statements` (separated by ";"), output to /dev/null.
    double clientMs(const QString& statements) const;
    // The configuration lines that name a database of this server for the program.
    QString iniSection(const QString& database) const;
    // An empty database with the schema on the same server, for the program's empty start.
    QString makeEmptyDatabase() const;

    db::Connection DB;

private:
    QStringList clientArguments() const;
    void loadDemoData(const DemoSize& size) const;

    QTemporaryDir FDir;
    int FPort;
};

} // namespace bench
