/*
 * Holds the one wording that stands in for a deleted component.
 */
#include "recordkit/DeletedRecords.h"

namespace recordkit {

QString deletedComponentText()
{
    return QStringLiteral("(Bauteil gelöscht)");
}

} // namespace recordkit
