#include "core/DefHanbuchDir.h"

namespace core {

QString DefHanbuchDir;

} // namespace core
