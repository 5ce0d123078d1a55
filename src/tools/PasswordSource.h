#pragma once

#include <QString>

namespace tools {

struct DatabaseAddress;

// The password for a server: the environment variable TEILVORRAT_PASSWORD when set, else asked for on the
// terminal without echo. Throws std::runtime_error when neither is possible. Never printed or logged.
QString passwordFor(const DatabaseAddress& address);

} // namespace tools
