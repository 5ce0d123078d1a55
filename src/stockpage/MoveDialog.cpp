/*
 * Offers the targets for moving a quantity out of one stock entry and books the chosen move.
 * Existing entries and boxes share one combo box, and the sign of an item's key tells them apart.
 * Accepting the dialog writes nothing by itself: the caller has to call book() afterwards, while
 * the fields still hold the choice.
 */
#include "stockpage/MoveDialog.h"

#include "db/Rows.h"
#include "stock/StockBookings.h"
#include "stockpage/Named.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace stockpage {

namespace {

// The component is looked up from the entry itself, which is then left out as a target. The left
// joins keep entries without a box or package; their names come out empty.
const QString OtherEntries = QStringLiteral(
    "SELECT l.ID, k.Bezeichnung, c.Bezeichnung, l.Menge FROM bauteillager l LEFT JOIN kiste k ON k.ID = l.Kiste_ID "
    "LEFT JOIN `case` c ON c.ID = l.Case_ID WHERE l.Bauteil_ID = (SELECT Bauteil_ID FROM bauteillager WHERE ID = :id) "
    "AND l.ID <> :id ORDER BY k.Bezeichnung, l.ID");
const QString Boxes = QStringLiteral("SELECT ID, Bezeichnung FROM kiste ORDER BY Bezeichnung");

} // namespace

MoveDialog::MoveDialog(db::Connection& DB, int stockEntry, QWidget* parent)
    : QDialog(parent), FDB(DB), FStockEntry(stockEntry)
{
    setObjectName(QStringLiteral("dlgUmlagern"));
    setWindowTitle(QStringLiteral("Umlagern"));
    cboZiel = named(new QComboBox(this), "cboZiel");
    db::forEachRow(DB, OtherEntries, db::keyParam(stockEntry), [this](const db::Row& row) {
        cboZiel->addItem(QStringLiteral("Lagereintrag %1: %2, %3, Bestand %4")
                             .arg(row[0].toInt())
                             .arg(row[1].toString(), row[2].toString())
                             .arg(row[3].toLongLong()),
                         row[0].toInt());
    });
    db::forEachRow(DB, Boxes, {}, [this](const db::Row& row) {
        // The box's key is stored negated: -7 means a new entry in box 7, while 7 means the
        // existing stock entry 7.
        cboZiel->addItem(QStringLiteral("neuer Lagereintrag in %1").arg(row[1].toString()), -row[0].toInt());
    });
    edMenge = named(new QSpinBox(this), "edMenge");
    edMenge->setRange(1, std::numeric_limits<int>::max());
    edGrund = named(new QLineEdit(this), "edGrund");
    edGrund->setMaxLength(250);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Umlagern"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Nach:"), cboZiel);
    form->addRow(QStringLiteral("&Menge:"), edMenge);
    form->addRow(QStringLiteral("&Grund:"), edGrund);
    form->addRow(buttons);
    // The first target is already selected, so typing can begin with the quantity.
    edMenge->setFocus();
}

// Returns the key of the entry that received the quantity. For an existing target that is the
// chosen key; for a box, moveToBox() gets the key with its sign turned back, -7 becoming 7, and
// its result is passed on.
int MoveDialog::book()
{
    const int target = cboZiel->currentData().toInt();
    const QString reason = edGrund->text().trimmed();
    if (target < 0)
        return stock::moveToBox(FDB, FStockEntry, -target, edMenge->value(), reason);
    stock::moveBetween(FDB, FStockEntry, target, edMenge->value(), reason);
    return target;
}

} // namespace stockpage
