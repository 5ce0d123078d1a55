#pragma once

#include <QString>

namespace stock {

// Who makes a stock change, as the ledger records it: the workstation (the INI's [Programm] Arbeitsplatz, by
// default the computer's host name) and the operating system's login name. Set once at start; read by every change.
QString workstation();
void setWorkstation(const QString& name); // empty: the host name
QString loginName();

} // namespace stock
