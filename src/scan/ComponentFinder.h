#pragma once

#include "scan/SupplierCode.h"

#include <QList>

namespace db {
class Connection;
}

namespace scan {

// The component a supplier code names, and which rule found it.
struct ComponentMatch
{
    int component = 0;     // 0: none, or several (see candidates)
    int supplierEntry = 0; // the bauteiladr row whose BestellNr matched, 0 when a name matched
    QString rule;          // "Bestellnummer = 30P", "Bezeichnung = 1P"
    QList<int> candidates; // several components by the first rule that found more than one
};

// Tries the code's lookups in order (the distributor's number against the supplier entries' BestellNr, then the
// MPN against the component names and the components' manufacturer part numbers, case ignored): the first that finds
// exactly one component wins.
ComponentMatch findComponent(db::Connection& DB, const SupplierCode& code);

} // namespace scan
