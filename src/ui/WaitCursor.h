#pragma once

#include <QApplication>

namespace ui {

// The wait cursor for as long as the scope runs, also when it ends by an exception (the report restores
// every cursor too; restoring an empty stack does nothing).
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace ui
