#include "ui/IntComboBox.h"

#include "ui/Guard.h"

namespace ui {

IntComboBox::IntComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
}

// Qt makes the first item of an empty list current; ours stays without a choice until one is made.
void IntComboBox::addItem(const QString& text, int value)
{
    const int before = currentIndex();
    QComboBox::addItem(text, value);
    if (before == -1 && currentIndex() != -1)
        setCurrentIndex(-1);
}

int IntComboBox::itemInt(int index) const
{
    return itemData(index).toInt();
}

// Qt makes the chosen item current before it closes the list, so the handler sees the new choice.
void IntComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (onCloseUp)
        guard(this, [this] { onCloseUp(); });
}

} // namespace ui
