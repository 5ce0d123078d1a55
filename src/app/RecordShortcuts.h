#pragma once

#include <QObject>

class QWidget;
class TfrmMain;

namespace recordkit {
class RecordPanel;
}

// The keys of every record page: Ctrl+N new, Ctrl+S save, Esc abort the edit, Ctrl+Entf delete (it asks),
// Ctrl+P print, Ctrl+F find. Each acts on the innermost record page that holds the focus (the stock entries,
// not the component around them), as the button of that page would, and only while that button is enabled.
// After "Neuer Datensatz" the focus goes to the page's first field.
class RecordShortcuts : public QObject
{
    Q_OBJECT
public:
    explicit RecordShortcuts(TfrmMain& window);

    // The button row of the page the keys act on now.
    recordkit::RecordPanel* currentPanel() const;
    // The first field of the panel's page that takes input, or nullptr.
    static QWidget* firstField(const recordkit::RecordPanel& panel);

private:
    void press(int button);
    void find();
    void focusFirstField(const recordkit::RecordPanel& panel);

    TfrmMain& FWindow;
};
