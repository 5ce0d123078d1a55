#pragma once

#include "db/Connection.h"

namespace db {

// One database engine behind the connection. A driver is connected for its whole life: the constructor
// connects (throwing db::Error), the destructor disconnects and drops the cached statements.
class Driver
{
public:
    virtual ~Driver() = default;
    virtual long long exec(const QString& sql, const Params& params) = 0;
    virtual void query(const QString& sql, const Params& params, RowSink& sink) = 0;
    // Like query(), for Connection::stream(); an engine that reads rows one by one anyway just queries.
    virtual void stream(const QString& sql, const Params& params, RowSink& sink) { query(sql, params, sink); }
    virtual long long lastInsertId() const = 0;
    // A server link that broke (server gone away, connection lost) stays broken: every later statement fails
    // at once with the message of the loss, until the connection makes a new driver.
    virtual bool lost() const { return false; }
    virtual QString lossMessage() const { return {}; }
    // Asks the server whether the link still holds, waiting at most the given seconds for the answer, and marks
    // the link lost when none comes. An embedded engine has no link.
    virtual void ping(unsigned /*seconds*/) {}
};

} // namespace db
