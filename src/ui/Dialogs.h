#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace ui {

enum class MsgKind
{
    Information,
    Warning,
    Error,
    Confirmation
};

enum MsgButton : int
{
    mbNone = 0,
    mbOK = 1,
    mbCancel = 2,
    mbYes = 4,
    mbNo = 8,
    mbSave = 16,   // "Speichern"
    mbDiscard = 32 // "Verwerfen"
};
using MsgButtons = int; // a set of MsgButton

// A record that another workstation changed or deleted while this one edited it: both versions, field by field.
struct VersionComparison
{
    QString caption;
    QString text;
    QStringList fields; // the fields' labels
    QStringList mine;   // this workstation's version
    QStringList theirs; // what the database holds now (empty when the record is gone)
    QString keepButton, takeButton, writeButton;
};
enum class VersionChoice
{
    Keep,       // go on editing (or keep the record, for a delete); nothing is written
    TakeTheirs, // the database's version replaces this workstation's
    WriteMine   // this workstation's version is written over it (or deleted regardless)
};

// Every modal dialog of the program goes through here, so that a test can answer it in advance.
class DialogProvider
{
public:
    virtual ~DialogProvider() = default;
    // Returns the button pressed; mbNone when the dialog was closed otherwise.
    virtual MsgButton messageDlg(const QString& caption, const QString& text, MsgKind kind, MsgButtons buttons) = 0;
    // A message box with the platform's default title and the single button OK.
    virtual void showMessage(const QString& text) = 0;
    // An open-file dialog; empty when cancelled.
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    // An open dialog for any existing file, in detail view, opening in `folder` with `fileName` preselected;
    // the chosen file's full path, empty when cancelled.
    virtual QString openExistingFile(const QString& caption, const QString& folder, const QString& fileName) = 0;
    // An open dialog for an existing picture file, opening in `folder`, with a preview of the selected picture;
    // empty when cancelled.
    virtual QString openPictureName(const QString& caption, const QString& folder, const QString& filter) = 0;
    // A save dialog opening in `folder` with the name `fileName` proposed; it asks before replacing a file.
    // The chosen file's full path, empty when cancelled.
    virtual QString saveFileName(const QString& caption, const QString& folder, const QString& fileName,
                                 const QString& filter) = 0;
    // Shows both versions of a record and returns the user's choice; Keep when the dialog was closed otherwise.
    virtual VersionChoice chooseVersion(const VersionComparison& comparison) = 0;
};

// The file dialogs open where StartFolders says: a folder that does not exist here is not proposed, and each
// kind of dialog (by its caption) remembers its last folder.
class Dialogs
{
public:
    static MsgButton messageDlg(const QString& caption, const QString& text, MsgKind kind, MsgButtons buttons);
    static void showMessage(const QString& text);
    static QString openFileName(const QString& caption, const QString& folder, const QString& filter);
    static QString openExistingFile(const QString& caption, const QString& folder, const QString& fileName);
    static QString openPictureName(const QString& caption, const QString& filter);
    static QString saveFileName(const QString& caption, const QString& folder, const QString& fileName,
                                const QString& filter);
    static VersionChoice chooseVersion(const VersionComparison& comparison);

    // Replaces the real (Qt) dialogs; tests install scripted answers. nullptr restores the real ones.
    static void setProvider(std::unique_ptr<DialogProvider> provider);
    static void setParentWindow(QWidget* parent); // the window the real dialogs are modal to
    static QWidget* parentWindow();
};

} // namespace ui
