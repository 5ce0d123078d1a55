// teilvorrat-lager: stock movements and the stock ledger from the command line, for scripts (a pick-and-place log,
// a vending cabinet) and for checking the ledger.

#include "StockCommand.h"
#include "tools/LocalTimeZone.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    tools::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    return runStockCommand(app.arguments().mid(1), stdout, stderr);
}
