#include "tools/LocalTimeZone.h"

#include <QtGlobal>
#include <ctime>

namespace tools {

void pinLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace tools
