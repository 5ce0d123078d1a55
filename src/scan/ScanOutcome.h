#pragma once

#include "scan/ComponentFinder.h"
#include "scan/Scan.h"

#include <QStringList>

namespace db {
class Connection;
}

namespace scan {

// What a scan resolves to in the database and what the program offers to do with it.
struct ScanOutcome
{
    enum class Action
    {
        ShowBox,        // TVK: the box's page with its stock entries
        ShowStockEntry, // TVL: the stock entry on the component page, "Entnehmen …" / "Zugang …" at hand
        ShowComponent,  // TVB, or a supplier code whose component has no order waiting
        BookOrder,      // a supplier code with an order not yet stored: "Einbuchen"
        AlreadyBooked,  // a bag booked before, here or at another workstation: nothing to do
        Search,         // nothing found: offer to search for what was read
    };

    Scan scan;
    Action action = Action::Search;
    int record = 0;       // the box, stock entry or component found; 0 when none was
    QString recordText;   // how the record is named to the user
    ComponentMatch match; // supplier codes
    int order = 0;        // BookOrder: the order to book into
    int orderState = 0;
    int orderQuantity = 0;
    QString bookedBefore;       // AlreadyBooked: "schon eingebucht am … an …"
    QStringList candidateNames; // the components a code names when it names several

    bool found() const { return record != 0; }
    QString searchText() const; // what a search for an unknown code looks for
    // Everything in lines of "Name: value", as teilvorrat-scan prints it and the scan window shows it.
    QStringList lines() const;
};

ScanOutcome resolveScan(db::Connection& DB, const Scan& scan);

// How the user sees a scanned text: control characters as their pictures ␝ ␞ ␄.
QString visibleText(const QString& text);

} // namespace scan
