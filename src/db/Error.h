#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// What a failure means to a caller that may try again. A server reports these by its error number; the
// kinds a second attempt can overcome are the transient ones.
enum class ErrorKind
{
    Other,
    Conflict, // 1213: a deadlock, or a write that lost a Galera certification conflict; rolled back
    LockWait, // 1205: a lock not granted in time; the statement was rolled back
    NotReady, // 1047: a Galera node without quorum or not yet synced takes no statements
    LinkLost, // 2006, 2013, 2055: the connection to the server broke
};

// Every failure of the database layer: the engine's own message, or a clear one of ours (UTF-8), with the
// engine's error number (MySQL's server or client error number, SQLite's extended result code; 0 for ours).
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message, int number = 0, ErrorKind kind = ErrorKind::Other)
        : std::runtime_error(message.toStdString()), FNumber(number), FKind(kind)
    {}
    QString message() const { return QString::fromUtf8(what()); }
    int number() const { return FNumber; }
    ErrorKind kind() const { return FKind; }
    // Rolled back by the server for a reason that may be gone at the next attempt.
    bool transient() const
    {
        return FKind == ErrorKind::Conflict || FKind == ErrorKind::LockWait || FKind == ErrorKind::NotReady;
    }

private:
    int FNumber;
    ErrorKind FKind;
};

} // namespace db
