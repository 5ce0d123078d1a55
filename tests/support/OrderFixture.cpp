/*
 * Fills the fixture's database with a fixed stock of parts and gives order tests short ways to act
 * on the window and to look at the result. Rows are written and read through the checking
 * connection, past the window, so a reconnect has to follow each write before the window shows it.
 * Actions and grid reads go through the real widgets and models.
 */
#include "support/OrderFixture.h"
#include "db/Rows.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "orders/OrderPage.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"

#include <QAbstractButton>
#include <QTabWidget>

namespace testsupport {

namespace {} // namespace

void OrderFixture::SetUp()
{
    MainWindowFixture::SetUp();
    // A failed ASSERT in the base only returns from its own function, so without this check the
    // inserts would run on a half-built fixture.
    if (HasFatalFailure())
        return;
    // The IDs are fixed so that tests can name rows directly: supplier entry 201 links component
    // 1, supplier 30 and stock entry 101.
    for (const char* sql : {
             "INSERT INTO `case` (ID, Bezeichnung, SMD) VALUES (10, 'SO8', 1), (11, 'DIP8', 0)",
             "INSERT INTO kiste (ID, Bezeichnung) VALUES (20, 'Kiste A'), (21, 'Kiste B')",
             "INSERT INTO adr (ID, Bezeichnung) VALUES (30, 'Conrad'), (31, 'Reichelt'), (32, 'Mouser')",
             "INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'A-Diode'), (2, 'B-Widerstand'), (3, 'C-Kondensator')",
             "INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (100, 1, 10, 20, 5), "
             "(101, 1, 11, 21, NULL), (102, 1, 12, 20, 1), (110, 2, 10, 21, 3)",
             "INSERT INTO bauteiladr (ID, Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) VALUES "
             "(200, 1, 31, 100, 'R-100'), (201, 1, 30, 101, 'C-101'), (202, 1, 32, 102, 'M-102'), "
             "(210, 2, 31, 110, 'R-110')",
         })
        checkDB().exec(QString::fromUtf8(sql));
    reconnect();
}

void OrderFixture::addOrders(std::initializer_list<const char*> statements)
{
    for (const char* sql : statements)
        checkDB().exec(QString::fromUtf8(sql));
    reconnect();
}

void OrderFixture::reconnect()
{
    // Not virtual: it hides the base method for calls made from this class and its tests.
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    ASSERT_TRUE(frm().DB.connected());
}

void OrderFixture::showOrderPage()
{
    frm().pgMain->setCurrentWidget(&page());
}

void OrderFixture::gotoOrder(int id)
{
    ASSERT_TRUE(frm().qBestell.locate(QStringLiteral("ID"), id)) << id;
}

void OrderFixture::click(const char* name)
{
    auto* button = frm().findChild<QAbstractButton*>(QString::fromUtf8(name));
    ASSERT_NE(button, nullptr) << name;
    // Qt ignores click() on a disabled button, so the test goes on without any action having run.
    button->click();
}

QVariant OrderFixture::value(const QString& sql)
{
    return db::queryValue(checkDB(), sql);
}

QVariant OrderFixture::stored(int id, const char* column)
{
    // stored(7, "Menge") asks for "SELECT Menge FROM bestellen WHERE ID = 7"; the column text goes
    // in as written.
    return value(QStringLiteral("SELECT %1 FROM bestellen WHERE ID = %2").arg(QString::fromUtf8(column)).arg(id));
}

QString OrderFixture::cell(ui::DBGrid* grid, int row, const QString& title)
{
    const ui::DatasetModel& model = grid->datasetModel();
    // Looks the column up by its header, so tests do not depend on column order; the first match
    // wins. An unknown title marks the test as failed but lets it continue with an empty string.
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.headerData(column, Qt::Horizontal).toString() == title)
            return model.data(model.index(row, column)).toString();
    ADD_FAILURE() << "no column " << title.toStdString();
    return {};
}

bool OrderFixture::reported(const QString& text)
{
    for (const QString& line : errorLines())
        if (line.contains(text))
            return true;
    return false;
}

} // namespace testsupport
