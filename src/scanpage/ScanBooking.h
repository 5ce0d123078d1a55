#pragma once

#include "scan/ScanOutcome.h"

#include <QString>

namespace db {
class Connection;
}

namespace scanpage {

// What a booking by scan wrote.
struct ScanBooked
{
    int order = 0; // 0: a "Zugang" without an order
    int stockEntry = 0;
    qint64 quantity = 0;
    bool partDelivery = false; // the order stays open for the rest
    QString text() const;      // "100 Stück in Bestellung 17 eingebucht", for the window and the command line
};

// Books a scanned supplier code, once for every workstation: with an order waiting ("Einbuchen"), its quantity into
// the order's stock entry through the order's own booking (the whole order, or a part delivery that leaves the
// rest of it open); without one ("Zugang"), into `stockEntry`, which must be one of the component's. The bag is
// remembered in the same transaction. Throws scan::AlreadyBooked ("schon eingebucht am … an …") for a bag booked
// before, stock::Refused or db::Error with the reason otherwise; nothing is written then.
ScanBooked bookScan(db::Connection& DB, const scan::ScanOutcome& outcome, int stockEntry = 0);

} // namespace scanpage
