#pragma once

namespace db {
class Dataset;
}

namespace orders {

// The fields of qBestell in field order. The five keys and Status are read-only: only the pick lists, the
// order buttons, the state squares and the booking write them. A second call changes nothing.
void declareBestellFields(db::Dataset& qBestell);

} // namespace orders
