#pragma once

#include "db/Error.h"

#include <QString>
#include <stdexcept>

namespace tools {

// A copy that failed, naming the table, the record's ID where one is known, and the reason.
class CopyFailure : public std::runtime_error
{
public:
    CopyFailure(const QString& table, const QString& id, const QString& reason)
        : CopyFailure(id.isEmpty() ? QStringLiteral("Tabelle %1: %2").arg(table, reason)
                                   : QStringLiteral("Tabelle %1, ID %2: %3").arg(table, id, reason))
    {}
    explicit CopyFailure(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Writing into the target failed for a reason a new attempt may overcome (a conflict with another workstation, a
// lock wait, a node not ready): the server error as it was, of the same kind, with the message naming the table.
// The whole copy is tried again; a reading of the source that fails is never this.
class TransientWriteFailure : public db::Error
{
public:
    TransientWriteFailure(const db::Error& error, const QString& table, const QString& id)
        : db::Error(CopyFailure(table, id, error.message()).message(), error.number(), error.kind())
    {}
};

// The failure of a statement that wrote into `table`, as the copy reports it.
[[noreturn]] inline void failWriting(const db::Error& error, const QString& table, const QString& id = {})
{
    if (error.transient())
        throw TransientWriteFailure(error, table, id);
    throw CopyFailure(table, id, error.message());
}

} // namespace tools
