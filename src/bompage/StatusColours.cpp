/*
 * Maps each line status to a fixed cell background.
 */
#include "bompage/StatusColours.h"

namespace bompage {

QColor statusColour(bom::LineStatus status)
{
    switch (status) {
    case bom::LineStatus::Enough:
        return QColor(160, 255, 160);
    case bom::LineStatus::Partly:
        return QColor(255, 255, 160);
    case bom::LineStatus::Missing:
        return QColor(255, 160, 160);
    case bom::LineStatus::NotAssigned:
        return QColor(200, 200, 200);
    case bom::LineStatus::Ambiguous:
        return QColor(255, 200, 120);
    case bom::LineStatus::Dnp:
        return QColor(200, 215, 230);
    }
    // The switch has no default, so compilers can warn about a status without a case; a value
    // outside the list gets an invalid colour.
    return {};
}

} // namespace bompage
