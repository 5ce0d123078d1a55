#pragma once

#include <QDateTime>
#include <functional>

namespace core {

// The local date and time of day. Tests replace the source to pin midnight and the like.
class Clock
{
public:
    static QDateTime now();
    static void setSource(std::function<QDateTime()> source); // empty: the system clock
};

} // namespace core
