#pragma once

#include <QString>
#include <stdexcept>

namespace tools {

// A copy that failed, naming the table, the record's ID where one is known, and the reason.
class CopyFailure : public std::runtime_error
{
public:
    CopyFailure(const QString& table, const QString& id, const QString& reason)
        : std::runtime_error((id.isEmpty() ? QStringLiteral("Tabelle %1: %2").arg(table, reason)
                                           : QStringLiteral("Tabelle %1, ID %2: %3").arg(table, id, reason))
                                 .toStdString())
    {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace tools
