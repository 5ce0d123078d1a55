#include "stock/Workstation.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace stock {

namespace {

QString& chosenWorkstation()
{
    static QString name;
    return name;
}

} // namespace

QString workstation()
{
    const QString& chosen = chosenWorkstation();
    return chosen.isEmpty() ? QSysInfo::machineHostName() : chosen;
}

void setWorkstation(const QString& name)
{
    chosenWorkstation() = name.trimmed();
}

// The account the process runs as, not $USER, which a caller may set to anything.
QString loginName()
{
    if (const passwd* account = getpwuid(geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return QString::number(geteuid());
}

} // namespace stock
