/*
 * Sends message boxes, file dialogs and the version choice to one provider: the Qt implementation
 * here, or a replacement set at run time. The static functions of Dialogs add what holds for
 * either provider, namely finding the start folder by the dialog's caption and handing the chosen
 * path back to StartFolders under the same caption. The parent window is kept in the Qt provider
 * alone. A cancelled file dialog yields an empty string.
 */
#include "ui/Dialogs.h"

#include "ui/PictureFileDialog.h"
#include "ui/StartFolders.h"
#include "ui/VersionDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace ui {

namespace {

class QtDialogs : public DialogProvider
{
public:
    // Turns null when the window is destroyed, so later dialogs open without a parent and not with
    // a dangling one.
    QPointer<QWidget> parent;

    // Builds the box from the wanted buttons and maps Qt's answer back to the program's own
    // values. The box starts with NoButton, so a button appears only if its bit is set in
    // `buttons`. A new kind of button needs both an addButton line and a case below; without the
    // case its answer would come back as mbNone.
    MsgButton messageDlg(const QString& caption, const QString& text, MsgKind kind, MsgButtons buttons) override
    {
        QMessageBox box(iconFor(kind), caption, text, QMessageBox::NoButton, parent);
        addButton(box, buttons, mbYes, QMessageBox::Yes);
        addButton(box, buttons, mbNo, QMessageBox::No);
        addButton(box, buttons, mbOK, QMessageBox::Ok);
        addButton(box, buttons, mbSave, QMessageBox::Save, QStringLiteral("&Speichern"));
        addButton(box, buttons, mbDiscard, QMessageBox::Discard, QStringLiteral("&Verwerfen"));
        addButton(box, buttons, mbCancel, QMessageBox::Cancel, QStringLiteral("&Abbrechen"));
        switch (box.exec()) {
        case QMessageBox::Save:
            return mbSave;
        case QMessageBox::Discard:
            return mbDiscard;
        case QMessageBox::Yes:
            return mbYes;
        case QMessageBox::No:
            return mbNo;
        case QMessageBox::Ok:
            return mbOK;
        case QMessageBox::Cancel:
            return mbCancel;
        default:
            return mbNone;
        }
    }

    void showMessage(const QString& text) override
    {
        QMessageBox::information(parent, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    }

    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }

    QString openExistingFile(const QString& caption, const QString& folder, const QString& fileName) override
    {
        QFileDialog dialog(parent, caption, folder);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.setSizeGripEnabled(true);
        // Without a name the dialog simply opens in the folder with nothing selected.
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
        // value(0) gives an empty string even for an empty list, where indexing would fail.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    QString openPictureName(const QString& caption, const QString& folder, const QString& filter) override
    {
        return PictureFileDialog::choose(parent, caption, folder, filter);
    }

    QString saveFileName(const QString& caption, const QString& folder, const QString& fileName,
                         const QString& filter) override
    {
        QFileDialog dialog(parent, caption, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Added when the user types a name without an extension: a proposal of "liste.csv" makes
        // "neu" into "neu.csv". An empty proposal has no suffix, and nothing is added.
        dialog.setDefaultSuffix(QFileInfo(fileName).suffix());
        // The name may carry a path, which also decides the folder shown; Dialogs::saveFileName
        // therefore builds it from the start folder.
        dialog.selectFile(fileName);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

    VersionChoice chooseVersion(const VersionComparison& comparison) override
    {
        return VersionDialog::choose(parent, comparison);
    }

private:
    static QMessageBox::Icon iconFor(MsgKind kind)
    {
        switch (kind) {
        case MsgKind::Information:
            return QMessageBox::Information;
        case MsgKind::Warning:
            return QMessageBox::Warning;
        case MsgKind::Error:
            return QMessageBox::Critical;
        case MsgKind::Confirmation:
            return QMessageBox::Question;
        }
        // Reached only by a value outside the cases above; the box then has no icon.
        return QMessageBox::NoIcon;
    }

    // The caption, where given, does not depend on a translation of Qt's own texts being installed.
    static void addButton(QMessageBox& box, MsgButtons wanted, MsgButton ours, QMessageBox::StandardButton theirs,
                          const QString& caption = QString())
    {
        // `wanted` is a set of bits, so each button is tested on its own.
        if (!(wanted & ours))
            return;
        // The box owns the button and deletes it.
        QAbstractButton* button = box.addButton(theirs);
        if (!caption.isEmpty())
            button->setText(caption);
    }
};

QtDialogs& qtDialogs()
{
    // Created on first use and kept until the program ends, so the parent window survives while a
    // replacement is in place.
    static QtDialogs instance;
    return instance;
}

std::unique_ptr<DialogProvider>& replacement()
{
    static std::unique_ptr<DialogProvider> value;
    return value;
}

DialogProvider& provider()
{
    // Decided anew at each call, so setting or removing a replacement takes effect with the next
    // dialog.
    return replacement() ? *replacement() : qtDialogs();
}

} // namespace

MsgButton Dialogs::messageDlg(const QString& caption, const QString& text, MsgKind kind, MsgButtons buttons)
{
    return provider().messageDlg(caption, text, kind, buttons);
}

void Dialogs::showMessage(const QString& text)
{
    provider().showMessage(text);
}

QString Dialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    // The caption is the key for the folder: dialogs with the same caption share it, and a changed
    // caption starts without the folder remembered under the old one. After a cancel, remember
    // receives an empty path.
    const QString chosen = provider().openFileName(caption, StartFolders::forOpening(caption, folder), filter);
    StartFolders::remember(caption, chosen);
    return chosen;
}

QString Dialogs::openExistingFile(const QString& caption, const QString& folder, const QString& fileName)
{
    const QString chosen = provider().openExistingFile(caption, StartFolders::forOpening(caption, folder), fileName);
    StartFolders::remember(caption, chosen);
    return chosen;
}

QString Dialogs::openPictureName(const QString& caption, const QString& filter)
{
    // Callers give no folder here, so an empty one is passed on and StartFolders has just the
    // caption to go by.
    const QString chosen = provider().openPictureName(caption, StartFolders::forOpening(caption, QString()), filter);
    StartFolders::remember(caption, chosen);
    return chosen;
}

// The proposed name goes into the folder the dialog opens in, so that it does not lead back to another one.
QString Dialogs::saveFileName(const QString& caption, const QString& folder, const QString& fileName,
                              const QString& filter)
{
    const QString start = StartFolders::forSaving(caption, folder);
    // Any path in the name is cut off: "C:/Alt/liste.csv" with the start folder "D:/Export"
    // becomes "D:/Export/liste.csv". An empty name stays empty, since joining it would propose the
    // folder itself as the file.
    const QString proposed = fileName.isEmpty() ? QString() : QDir(start).filePath(QFileInfo(fileName).fileName());
    const QString chosen = provider().saveFileName(caption, start, proposed, filter);
    StartFolders::remember(caption, chosen);
    return chosen;
}

VersionChoice Dialogs::chooseVersion(const VersionComparison& comparison)
{
    return provider().chooseVersion(comparison);
}

void Dialogs::setProvider(std::unique_ptr<DialogProvider> newProvider)
{
    // Takes ownership and destroys the previous replacement, so it must not be called while that
    // one is showing a dialog. A null pointer brings the Qt dialogs back.
    replacement() = std::move(newProvider);
}

void Dialogs::setParentWindow(QWidget* parent)
{
    // Stored in the Qt provider even while a replacement is active; the replacement is not told.
    // The window remains owned by the caller.
    qtDialogs().parent = parent;
}

QWidget* Dialogs::parentWindow()
{
    // Null before a window is set and after it has been destroyed.
    return qtDialogs().parent;
}

} // namespace ui
