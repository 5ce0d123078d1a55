#pragma once

#include <QComboBox>
#include <functional>

namespace ui {

// A choose-only drop-down list whose items each carry a text and an integer (a record's key).
// onCloseUp runs whenever the drop-down list closes, whether or not the choice changed; set it to {} to
// detach it (for example while the items are rebuilt) and assign it again to re-attach it. It runs after the
// chosen item became current; when the list closed without a choice, on the next pass of the event loop.
class IntComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit IntComboBox(QWidget* parent = nullptr);

    using QComboBox::addItem;
    void addItem(const QString& text, int value);
    int itemInt(int index) const;
    int itemIndex() const { return currentIndex(); } // -1: none
    void setItemIndex(int index) { setCurrentIndex(index); }

    std::function<void()> onCloseUp;

    void hidePopup() override;

private:
    void closeUp();

    bool FCloseUpPending = false;
};

} // namespace ui
