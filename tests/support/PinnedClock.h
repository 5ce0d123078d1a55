#pragma once

#include <QDateTime>
#include <memory>

namespace testsupport {

// Pins core::Clock to a chosen moment until it goes; set() moves it.
class PinnedClock
{
public:
    explicit PinnedClock(const QDateTime& when);
    ~PinnedClock();
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    void set(const QDateTime& when) { *FNow = when; }

private:
    std::shared_ptr<QDateTime> FNow;
};

} // namespace testsupport
