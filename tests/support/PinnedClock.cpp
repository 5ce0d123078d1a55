/*
 * Installs a clock source that shares the pinned moment, so set() takes effect without
 * reinstalling it.
 */
#include "support/PinnedClock.h"

#include "core/Clock.h"

namespace testsupport {

PinnedClock::PinnedClock(const QDateTime& when) : FNow(std::make_shared<QDateTime>(when))
{
    core::Clock::setSource([now = FNow] { return *now; });
}

PinnedClock::~PinnedClock()
{
    core::Clock::setSource({});
}

} // namespace testsupport
