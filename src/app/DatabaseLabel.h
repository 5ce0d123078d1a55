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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TfrmMain& FWindow;
    QString FText;
};
