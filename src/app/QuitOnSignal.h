#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a call on the GUI thread (through a self-pipe), so that the program ends
// through the normal close of its main window and saves its placement.
class QuitOnSignal : public QObject
{
public:
    explicit QuitOnSignal(std::function<void()> quit);
    ~QuitOnSignal() override;

private:
    std::function<void()> FQuit;
    QSocketNotifier* FNotifier = nullptr;
};
