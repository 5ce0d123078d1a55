/*
 * Ties the database layer's busy hook and the exception report to Qt's stack of override cursors.
 */
#include "app/BusyCursor.h"

#include "core/ExceptionEvent.h"
#include "db/Connection.h"

#include <QApplication>

void installBusyCursor()
{
    db::Connection::setBusyHook([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    core::ExceptionEvent::setRestoreCursor([] {
        // Override cursors nest, so one restore could leave another in place.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
}
