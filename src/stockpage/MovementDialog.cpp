#include "stockpage/MovementDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace stockpage {

MovementDialog::MovementDialog(Direction direction, const QString& entryText, qint64 inStock, QWidget* parent)
    : QDialog(parent)
{
    const bool takeOut = direction == Direction::TakeOut;
    setObjectName(takeOut ? QStringLiteral("dlgEntnehmen") : QStringLiteral("dlgZugang"));
    setWindowTitle(takeOut ? QStringLiteral("Entnehmen") : QStringLiteral("Zugang"));
    lblLagereintrag = new QLabel(QStringLiteral("%1, Bestand %2").arg(entryText).arg(inStock), this);
    lblLagereintrag->setObjectName(QStringLiteral("lblLagereintrag"));
    edMenge = new QSpinBox(this);
    edMenge->setObjectName(QStringLiteral("edMenge"));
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
    form->addRow(QStringLiteral("Lagereintrag:"), lblLagereintrag);
    form->addRow(QStringLiteral("&Menge:"), edMenge);
    form->addRow(QStringLiteral("&Grund:"), edGrund);
    form->addRow(buttons);
    edMenge->setFocus();
    edMenge->selectAll();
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
