#pragma once

#include "db/Dataset.h"

#include <QString>

namespace bench {

// A keystroke of the search page as its handler runs it: qSuch closed, the statement given the pattern as a
// bound parameter, opened.
inline void searchKeystroke(db::Dataset& qSuch, const QString& pattern)
{
    qSuch.close();
    qSuch.setSql(QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE Bezeichnung LIKE :pattern"));
    qSuch.setParam(QStringLiteral("pattern"), pattern);
    qSuch.open();
}

// The same statement with the pattern written in, for a shell or a client (the benchmark's own patterns hold
// no quotes).
inline QString searchSqlWith(const QString& pattern)
{
    return QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE Bezeichnung LIKE '%1'").arg(pattern);
}

} // namespace bench
