#pragma once

#include <QObject>
#include <exception>
#include <functional>

namespace core {

// The application's exception event: every exception that escapes a handler ends here.
using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

class ExceptionEvent
{
public:
    static ExceptionHandler handler();
    static void setHandler(ExceptionHandler handler);

    // Passes an escaped exception to the installed handler; the silent abort (core::Abort) is dropped.
    // Without a handler the message goes to stderr, so nothing vanishes unseen.
    static void raise(QObject* sender, const std::exception& error);

    // Run by the report so that a busy cursor of the interrupted operation does not stay; the GUI layer sets it.
    static void setRestoreCursor(std::function<void()> restore);
    static void restoreCursor();
};

} // namespace core
