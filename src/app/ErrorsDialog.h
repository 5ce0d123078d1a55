#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QListWidget;

// The "Errors" window of the collected connection errors. It never blocks: the main window stays usable and can
// be closed while it is open, and a signal ends the program as usual. There is one at a time; errors collected
// while it is open join it, and a line that repeats is shown once with its count ("… (12-mal)").
class ErrorsDialog : public QDialog
{
    Q_OBJECT
public:
    // `pendingErrors` is the main window's collection (lines each preceded by CR LF).
    ErrorsDialog(QWidget* owner, QString& pendingErrors);

    // Moves the collected lines into the list and shows the window, fitted to the screen, without blocking.
    void showPending();
    QStringList shownLines() const; // as the list shows them, with their counts

    void done(int result) override;

    // The lines of a collection, each distinct one once with its count, in the order they first came.
    struct CountedLine
    {
        QString text;
        int count;
    };
    static std::vector<CountedLine> counted(const QString& pendingErrors);
    static QString shownText(const CountedLine& line);

private:
    void take(const QString& pendingErrors);
    void fitToScreen();

    QString& FPendingErrors;
    std::vector<CountedLine> FLines;
    QListWidget* FList;
};
