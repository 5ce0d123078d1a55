#include "ui/IntComboBox.h"

#include "ui/Guard.h"

#include <QAbstractItemView>

namespace ui {

IntComboBox::IntComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] { closeUp(); });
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

// Qt closes the list before it makes the chosen item current, and reports no choice at all when the list
// was closed without one. So the close-up waits: for the choice (activated), or else for the event loop.
void IntComboBox::hidePopup()
{
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (!wasOpen)
        return;
    FCloseUpPending = true;
    QMetaObject::invokeMethod(
        this, [this] { closeUp(); }, Qt::QueuedConnection);
}

void IntComboBox::closeUp()
{
    if (!FCloseUpPending)
        return;
    FCloseUpPending = false;
    if (onCloseUp)
        guard(this, [this] { onCloseUp(); });
}

} // namespace ui
