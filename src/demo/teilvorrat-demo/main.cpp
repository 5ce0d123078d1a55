// teilvorrat-demo: makes an SQLite database holding a demo electronics workshop.

#include "demo/DemoCommand.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return demo::runDemoCommand(app.arguments().mid(1), stdout, stderr);
}
