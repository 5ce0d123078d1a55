#pragma once

#include <QLabel>

class TfrmMain;

// The database the program works on, always at the right of the status bar ("SQLite: …", "Server: … auf …"),
// with " – nicht verbunden" while there is no connection. It follows every connect and disconnect.
class DatabaseLabel : public QLabel
{
    Q_OBJECT
public:
    explicit DatabaseLabel(TfrmMain& window);
    void refresh();
    QString fullText() const { return FText; } // before eliding

    // The whole text's width, up to half the window: the status bar sizes the label by it, not by the cut text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TfrmMain& FWindow;
    QString FText;
};
