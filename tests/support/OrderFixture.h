#pragma once

#include "support/MainWindowFixture.h"

#include <QVariant>

namespace orders {
class OrderPage;
}
namespace ui {
class DBGrid;
}

namespace testsupport {

// The main window over a small workshop, for the order page:
//   packages 10 "SO8", 11 "DIP8"; boxes 20 "Kiste A", 21 "Kiste B"; suppliers 30 "Conrad", 31 "Reichelt",
//   32 "Mouser";
//   component 1 "A-Diode" with stock entries 100 (SO8 / Kiste A, 5 pieces), 101 (DIP8 / Kiste B, quantity
//   null) and 102 (a package that does not exist), and supplier entries 200 (Reichelt, stock entry 100,
//   "R-100"), 201 (Conrad, 101, "C-101") and 202 (Mouser, 102, "M-102");
//   component 2 "B-Widerstand" with stock entry 110 (SO8 / Kiste B, 3 pieces) and supplier entry 210
//   (Reichelt, 110, "R-110"); component 3 "C-Kondensator" without any.
// Orders are added by each test (addOrders), then the window reconnects so its datasets read them.
class OrderFixture : public MainWindowFixture
{
protected:
    void SetUp() override;

    // Runs the statements on the checking connection, then reconnects the window.
    void addOrders(std::initializer_list<const char*> statements);
    void reconnect();
    orders::OrderPage& page() { return *frm().tabBestell; }
    void showOrderPage();
    void gotoOrder(int id);
    void click(const char* name);

    // The first column of the first row of `sql` on the checking connection (null when there is none).
    QVariant value(const QString& sql);
    // A column of the order `id` as stored.
    QVariant stored(int id, const char* column);
    // What a grid shows in the column titled `title` of `row`.
    static QString cell(ui::DBGrid* grid, int row, const QString& title);
    // An error containing `text` was reported.
    bool reported(const QString& text);
    using MainWindowFixture::reported;
};

} // namespace testsupport
