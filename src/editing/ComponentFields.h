#pragma once

namespace db {
class Dataset;
}

namespace editing {

// The fields of the component page's datasets, in field order, with the labels, widths, visibility and
// alignment the grids and edit fields show. Each declares once; a second call leaves the fields as they are.
void declareBauteilFields(db::Dataset& qBauteil);
void declareBLagerFields(db::Dataset& qBLager);
void declareBAdrFields(db::Dataset& qBAdr);
void declareFotoFields(db::Dataset& qFoto);

} // namespace editing
