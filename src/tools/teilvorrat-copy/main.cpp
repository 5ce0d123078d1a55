// teilvorrat-copy: moves a whole inventory between an SQLite file and a MariaDB/MySQL server.

#include "tools/CopyCommand.h"
#include "tools/LocalTimeZone.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    tools::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    return tools::runCopyCommand(app.arguments().mid(1), stdout, stderr);
}
