#include "app/CloseGuard.h"

#include "app/PendingEdits.h"
#include "core/Abort.h"
#include "core/ExceptionEvent.h"
#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QWidget>

namespace {

QStringList pagesOf(const std::vector<PendingEdits::Edit>& edits)
{
    QStringList pages;
    for (const PendingEdits::Edit& edit : edits)
        if (!pages.contains(edit.page))
            pages << edit.page;
    return pages;
}

} // namespace

CloseGuard::CloseGuard(PendingEdits& edits, QObject* sender) : FEdits(edits), FSender(sender) {}

bool CloseGuard::mayClose()
{
    const std::vector<PendingEdits::Edit> edits = FEdits.pending();
    if (!FAsking || edits.empty())
        return true;
    const QString text = QStringLiteral("Nicht gespeicherte Eingaben: %1.\n\nÄnderungen speichern?")
                             .arg(pagesOf(edits).join(QStringLiteral(", ")));
    const ui::MsgButton answer =
        ui::Dialogs::messageDlg(QStringLiteral("Änderungen speichern?"), text, ui::MsgKind::Confirmation,
                                ui::mbSave | ui::mbDiscard | ui::mbCancel);
    // A signal while the question was open ended it: its close inside this one is lost, so this close ends.
    if (!FAsking)
        return true;
    switch (answer) {
    case ui::mbSave:
        return saveAll();
    case ui::mbDiscard:
        for (const PendingEdits::Edit& edit : edits)
            if (edit.dataset->editing())
                edit.dataset->cancel();
        return true;
    default:
        return false;
    }
}

// A record that cannot be saved stays in edit with its input, reported like a failed save button, and the
// window stays open so the user can correct it.
bool CloseGuard::saveAll()
{
    try {
        for (const PendingEdits::Edit& edit : FEdits.pending())
            if (edit.dataset->editing())
                edit.dataset->post();
    } catch (const std::exception& error) {
        core::ExceptionEvent::raise(FSender, error);
        return false;
    }
    return FEdits.pending().empty();
}

void CloseGuard::endWithoutAsking()
{
    FAsking = false;
    for (const PendingEdits::Edit& edit : FEdits.pending())
        uErrMessages::WriteLog(QStringLiteral("Signal: unsaved input discarded on page ") + edit.page +
                               QStringLiteral(" (") + edit.dataset->name() + QStringLiteral(")"));
}

// A modal dialog runs an event loop of its own, in which the window's close would not end the program: each is
// closed first, innermost first.
void endOnSignal(QWidget& window, CloseGuard& guard)
{
    guard.endWithoutAsking();
    for (int open = 0; open < 100 && QApplication::activeModalWidget(); ++open) {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        modal->close();
        modal->hide();
    }
    window.close();
}
