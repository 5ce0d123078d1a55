#pragma once

#include <QString>

namespace recordkit {

// What a record shows for a component it refers to after that component was deleted: an order outlives its part.
// The component page's delete question names it, the order page shows it.
QString deletedComponentText();

} // namespace recordkit
