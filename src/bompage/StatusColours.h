#pragma once

#include "bom/BomCheck.h"

#include <QColor>

namespace bompage {

// The colour of a line's status: green enough, yellow partly, red missing, grey not assigned, orange ambiguous,
// light blue-grey for a part not fitted.
QColor statusColour(bom::LineStatus status);

} // namespace bompage
