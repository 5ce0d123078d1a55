#pragma once

namespace db {
class Dataset;
}

namespace editing {

// The fields of the address, package and box datasets, in field order, with the sizes, widths, visibility
// and alignment their grids and edit fields show. Each declares once; a second call changes nothing.
void declareAdrFields(db::Dataset& qAdr);
void declareCaseFields(db::Dataset& qCase);
void declareKisteFields(db::Dataset& qKiste);

} // namespace editing
