#pragma once

#include <QFrame>
#include <array>

class QLabel;
class QPushButton;
class TfrmMain;

// On a database without components, over the empty component list: what to do first, in order (types, boxes,
// packages, then components), each with a button that goes there and a tick once it is done, and the demo
// workshop to try the program on. It goes away with the first component.
class EmptyDatabaseHint : public QFrame
{
    Q_OBJECT
public:
    explicit EmptyDatabaseHint(TfrmMain& window);

    enum Step
    {
        Types,
        Boxes,
        Packages,
        Components
    };
    QPushButton* button(Step step) const { return FButtons[step]; }
    QPushButton* demoButton() const { return FDemo; }
    bool stepDone(Step step) const;

    void update(); // shows or hides the hint and ticks the steps done, after the datasets changed

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addStep(Step step, const QString& caption, const QString& text, QWidget* page);

    TfrmMain& FWindow;
    std::array<QPushButton*, 4> FButtons{};
    std::array<QLabel*, 4> FTicks{};
    std::array<QLabel*, 4> FTexts{};
    QPushButton* FDemo = nullptr;
};
