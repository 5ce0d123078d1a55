#pragma once

#include "db/Connection.h"

#include <QByteArray>
#include <QStringList>

namespace db {

// An SQL text with its ":name" parameters replaced by "?", for engines that bind by position.
// Quoted texts, quoted names and comments are left alone.
struct NamedParams
{
    QByteArray sql;    // UTF-8
    QStringList names; // the parameter of each "?", in order

    static NamedParams parse(const QString& sql);

    // The value for each "?" (null for a name that was not given); names compare case-insensitively.
    std::vector<QVariant> values(const Params& params) const;
};

// The value of a named parameter, or null when it is not among the params.
QVariant paramValue(const Params& params, const QString& name);

// The value of each name. Params given in the order of the names are matched without a search, so a
// multi-row INSERT with thousands of parameters costs linear time.
std::vector<QVariant> paramValues(const QStringList& names, const Params& params);

} // namespace db
