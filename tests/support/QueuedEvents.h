#pragma once

#include <QCoreApplication>

namespace testsupport {

// Delivers what a user action queued and what that queues in turn: an in-place editor commits after the
// Return key in a queued call, and an input left invalid is reported in one queued after that. Events
// posted while posted events are delivered wait for the next round, so two rounds are needed.
inline void deliverQueuedEvents()
{
    for (int round = 0; round < 2; ++round)
        QCoreApplication::processEvents();
}

} // namespace testsupport
