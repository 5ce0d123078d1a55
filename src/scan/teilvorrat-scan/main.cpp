// teilvorrat-scan: what a scanned text, or the codes in a picture, resolve to in the inventory.

#include "ScanCommand.h"
#include "tools/LocalTimeZone.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    tools::pinLocalTimeZone();
    QCoreApplication app(argc, argv); // pictures are read by Qt's image plugins, which need no window system
    return runScanCommand(app.arguments().mid(1), stdout, stderr);
}
