#pragma once

#include <QString>

namespace core {

// The folder in which the datasheet file dialog opens when a component has no datasheet yet. Start-up reads it
// from the configuration file; program end empties it.
extern QString DefHanbuchDir;

} // namespace core
