// teilvorrat-bom: checks a KiCad bill of materials against the inventory.

#include "BomCommand.h"
#include "tools/LocalTimeZone.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    tools::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    return runBomCommand(app.arguments().mid(1), stdout, stderr);
}
