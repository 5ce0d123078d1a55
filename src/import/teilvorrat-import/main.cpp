// teilvorrat-import: an existing inventory from a spreadsheet into the database, and the inventory list out of it.

#include "ImportCommand.h"
#include "tools/LocalTimeZone.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    tools::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    return runImportCommand(app.arguments().mid(1), stdout, stderr);
}
