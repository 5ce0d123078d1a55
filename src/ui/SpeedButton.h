#pragma once

#include <QIcon>
#include <QToolButton>
#include <functional>

namespace ui {

// A flat tool button of 27 by 27 pixels with a glyph (or a short text such as "..." or ">>") and a hint.
// As a toggle ("may be released again") it stays down after a click until the next one.
class SpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);
    SpeedButton(const QString& name, const QString& hint, QWidget* parent = nullptr);

    void setGlyph(const QIcon& glyph);
    void setHint(const QString& hint) { setToolTip(hint); }
    QString hint() const { return toolTip(); }

    // The toggle: down() is the pressed state; setDown changes it without running the click handler.
    void setAllowAllUp(bool toggle) { setCheckable(toggle); }
    bool down() const { return isCheckable() ? isChecked() : isDown(); }
    void setDown(bool down);

    // Runs, guarded, on every click by the user (after a toggle has changed its state).
    std::function<void()> onClick;
};

} // namespace ui
