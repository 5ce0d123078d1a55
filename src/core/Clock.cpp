/*
 * Keeps one replaceable time source for the whole program and falls back to the system clock while
 * none is set.
 */
#include "core/Clock.h"

namespace core {

namespace {
std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> current;
    return current;
}
} // namespace

QDateTime Clock::now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::setSource(std::function<QDateTime()> newSource)
{
    source() = std::move(newSource);
}

} // namespace core
