/*
 * Builds a dialog that collects one stock movement and books nothing itself. The single-entry
 * constructor delegates to the list constructor, which creates the widgets and fills the combo
 * from FEntries. Combo and vector keep the same order, so a combo index is also an index into
 * FEntries. The getters read the widgets at the time of the call.
 */
#include "stockpage/MovementDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace stockpage {

// The entry gets key 0, so stockEntry() returns 0 for a dialog built this way.
MovementDialog::MovementDialog(Direction direction, const QString& entryText, qint64 inStock, QWidget* parent)
    : MovementDialog(direction, {MovementEntry{0, entryText, inStock}}, parent)
{}

MovementDialog::MovementDialog(Direction direction, std::vector<MovementEntry> entries, QWidget* parent)
    : QDialog(parent), FEntries(std::move(entries))
{
    const bool takeOut = direction == Direction::TakeOut;
    setObjectName(takeOut ? QStringLiteral("dlgEntnehmen") : QStringLiteral("dlgZugang"));
    setWindowTitle(takeOut ? QStringLiteral("Entnehmen") : QStringLiteral("Zugang"));
    lblLagereintrag = new QLabel(this);
    lblLagereintrag->setObjectName(QStringLiteral("lblLagereintrag"));
    cboLagereintrag = new QComboBox(this);
    cboLagereintrag->setObjectName(QStringLiteral("cboLagereintrag"));
    for (const MovementEntry& entry : FEntries)
        cboLagereintrag->addItem(QStringLiteral("%1, Bestand %2").arg(entry.text).arg(entry.inStock));
    // Connected after the items are added: the first addItem already makes index 0 current, unseen
    // by this slot, so the call below sets the label.
    connect(cboLagereintrag, &QComboBox::currentIndexChanged, this, &MovementDialog::showEntry);
    showEntry(0);
    edMenge = new QSpinBox(this);
    edMenge->setObjectName(QStringLiteral("edMenge"));
    // The minimum of 1 rules out empty and negative movements; a removal is also entered as a
    // positive number.
    edMenge->setRange(1, std::numeric_limits<int>::max());
    edGrund = new QLineEdit(this);
    edGrund->setObjectName(QStringLiteral("edGrund"));
    edGrund->setMaxLength(250);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(takeOut ? QStringLiteral("&Entnehmen") : QStringLiteral("&Buchen"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    if (FEntries.size() > 1) { // the combo shows what the label would
        form->addRow(QStringLiteral("&Lagereintrag:"), cboLagereintrag);
        lblLagereintrag->hide();
    } else {
        form->addRow(QStringLiteral("Lagereintrag:"), lblLagereintrag);
        // Hidden but still filled, since stockEntry() reads its current index even with one entry.
        cboLagereintrag->hide();
    }
    form->addRow(QStringLiteral("&Menge:"), edMenge);
    form->addRow(QStringLiteral("&Grund:"), edGrund);
    form->addRow(buttons);
    edMenge->setFocus();
    edMenge->selectAll();
}

void MovementDialog::showEntry(int index)
{
    if (index >= 0 && index < int(FEntries.size()))
        lblLagereintrag->setText(cboLagereintrag->itemText(index));
}

int MovementDialog::stockEntry() const
{
    // A combo without a selection reports -1, which becomes 0 here; with no entries, at() throws.
    return FEntries.at(std::max(cboLagereintrag->currentIndex(), 0)).id;
}

qint64 MovementDialog::quantity() const
{
    return edMenge->value();
}

QString MovementDialog::reason() const
{
    return edGrund->text().trimmed();
}

} // namespace stockpage
