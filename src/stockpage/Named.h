#pragma once

#include <QString>

namespace stockpage {

// A control with the name tests and FindQuery find it by.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace stockpage
