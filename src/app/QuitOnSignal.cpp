/*
 * Carries a signal from its handler to the event loop: onSignal writes a byte into a pipe, and the
 * notifier on the read end calls FQuit. The handler has no object to work with, so the pipe is
 * shared by the whole file and serves one QuitOnSignal at a time.
 */
#include "app/QuitOnSignal.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
}

} // namespace

QuitOnSignal::QuitOnSignal(std::function<void()> quit) : FQuit(std::move(quit))
{
    if (::pipe(pipeEnds) != 0)
        return;
    ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
    FNotifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        // Unless the byte is taken out, the notifier keeps firing.
        [[maybe_unused]] const auto read = ::read(pipeEnds[0], &byte, 1);
        FQuit();
    });
    // Installed last, so that onSignal finds the pipe open.
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
}

QuitOnSignal::~QuitOnSignal()
{
    // Default handling returns before the pipe closes, so a late signal does not write to a closed
    // descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete FNotifier;
    if (pipeEnds[0] >= 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
    }
    pipeEnds[0] = pipeEnds[1] = -1;
}
