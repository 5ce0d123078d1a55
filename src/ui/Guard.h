#pragma once

#include "core/ExceptionEvent.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace ui {

// Runs a handler; an exception that escapes it goes to the application's exception event (the silent
// abort is dropped there), never into Qt. Every handler connected to a widget runs through this.
template <class F> void guard(QObject* sender, F&& handler)
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& error) {
        core::ExceptionEvent::raise(sender, error);
    }
}

// Wraps a handler for QObject::connect: guarded(sender, [this] { spNewClick(sender); }). Like a slot, the
// handler may take the signal's arguments or none of them.
template <class F> auto guarded(QObject* sender, F handler)
{
    return [sender, handler](auto&&... args) {
        guard(sender, [&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

} // namespace ui
