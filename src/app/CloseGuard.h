#pragma once

#include <QString>
#include <functional>
#include <vector>

class QObject;
class QWidget;
class PendingEdits;

// What closing the main window does with input not saved yet: it asks "Änderungen speichern?" (Speichern,
// Verwerfen, Abbrechen). A signal ends the program without asking; the log then names the input discarded.
class CloseGuard
{
public:
    explicit CloseGuard(PendingEdits& edits, QObject* sender);

    // True when the window may close: nothing pending, saved, or discarded. Abbrechen, or a save that fails
    // (reported), keeps the window and the input.
    bool mayClose();

    // The program ends on a signal: no question; the log keeps what is lost. Later closes do not ask.
    void endWithoutAsking();

private:
    bool saveAll();

    PendingEdits& FEdits;
    QObject* FSender;
    bool FAsking = true;
};

// The program's reaction to SIGTERM and SIGINT: every modal dialog is closed and the window closes without
// asking, so the program does not outlive the signal.
void endOnSignal(QWidget& window, CloseGuard& guard);
