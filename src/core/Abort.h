#pragma once

#include <exception>

namespace core {

// The silent abort: ends the current operation; the application's exception event drops it unreported.
class Abort : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace core
