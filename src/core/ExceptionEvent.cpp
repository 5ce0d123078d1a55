/*
 * Passes errors to one replaceable handler and keeps one callback for restoring the cursor, both
 * for the whole program.
 */
#include "core/ExceptionEvent.h"

#include "core/Abort.h"

#include <cstdio>

namespace core {

namespace {
// A function-local static is built on first use, so a handler can be set even during static
// initialisation.
ExceptionHandler& current()
{
    static ExceptionHandler value;
    return value;
}
std::function<void()>& cursorRestorer()
{
    static std::function<void()> value;
    return value;
}
} // namespace

ExceptionHandler ExceptionEvent::handler()
{
    return current();
}

void ExceptionEvent::setHandler(ExceptionHandler handler)
{
    current() = std::move(handler);
}

void ExceptionEvent::raise(QObject* sender, const std::exception& error)
{
    // Also matches classes derived from Abort.
    if (dynamic_cast<const Abort*>(&error))
        return;
    if (current())
        current()(sender, error);
    else
        std::fprintf(stderr, "Unhandled exception: %s\n", error.what());
}

void ExceptionEvent::setRestoreCursor(std::function<void()> restore)
{
    cursorRestorer() = std::move(restore);
}

void ExceptionEvent::restoreCursor()
{
    if (cursorRestorer())
        cursorRestorer()();
}

} // namespace core
