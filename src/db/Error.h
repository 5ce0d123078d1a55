#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every failure of the database layer: the engine's own message, or a clear one of ours (UTF-8).
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace db
