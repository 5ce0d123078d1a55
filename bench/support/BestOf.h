#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>

namespace bench {

// The shortest of `runs` timings of `work`, in milliseconds.
inline double bestMs(int runs, const std::function<void()>& work)
{
    double best = 1e100;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace bench
