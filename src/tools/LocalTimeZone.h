#pragma once

namespace tools {

// Names the system's local time zone for the C library once when the environment leaves TZ unset. Unset,
// glibc looks at /etc/localtime again (a stat of the file) on every local-time conversion, and a copy converts
// the change date of every row, which made the copy several times slower. Named, the zone is read once; it
// stays the one the system names. A TZ that is set is left as it is.
void pinLocalTimeZone();

} // namespace tools
