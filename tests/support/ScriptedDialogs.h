#pragma once

#include "ui/Dialogs.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

// Answers the program's dialogs from a script, so no test meets a real modal window. Every dialog is
// recorded in calls(). A dialog for which no answer of its type is queued fails the test and returns
// mbNone (or "" for a file dialog); answers still queued when it is removed fail the test too.
//
//   auto& dialogs = ScriptedDialogs::install();
//   dialogs.answer(ui::mbYes);          // the next messageDlg returns Yes
//   dialogs.expectMessage();            // the next showMessage is expected
//   dialogs.answerFile("/tmp/x.png");   // the next openFileName, openExistingFile or saveFileName returns it
//   dialogs.answerPicture("/tmp/x.png"); // the next openPictureName returns that name ("" = cancelled)
//   dialogs.answerVersion(ui::VersionChoice::Keep); // the next chooseVersion returns Keep
//   ...
//   ScriptedDialogs::uninstall();       // the real dialogs again
class ScriptedDialogs : public ui::DialogProvider
{
public:
    enum class Type
    {
        Message,     // messageDlg
        ShowMessage, // showMessage
        File,        // openFileName, openExistingFile, saveFileName
        Picture,     // openPictureName
        Versions     // chooseVersion
    };
    struct Call
    {
        Type type;
        QString caption;
        QString text;
        ui::MsgKind kind = ui::MsgKind::Information;
        ui::MsgButtons buttons = ui::mbNone;
        QString folder;   // file and picture dialogs only
        QString filter;   // file and picture dialogs only
        QString fileName; // the file preselected in openExistingFile and saveFileName
    };

    static ScriptedDialogs& install();
    static void uninstall();

    void answer(ui::MsgButton button);
    void expectMessage();
    void answerFile(const QString& fileName);
    void answerPicture(const QString& fileName);
    void answerVersion(ui::VersionChoice choice); // the next chooseVersion returns it

    const std::vector<Call>& calls() const { return FCalls; }
    const std::vector<ui::VersionComparison>& comparisons() const { return FComparisons; } // of chooseVersion
    // Runs while each dialog is "open", e.g. to look at the log before the dialog was closed.
    std::function<void(const Call&)> onCall;

    ui::MsgButton messageDlg(const QString& caption, const QString& text, ui::MsgKind kind,
                             ui::MsgButtons buttons) override;
    void showMessage(const QString& text) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString openExistingFile(const QString& caption, const QString& folder, const QString& fileName) override;
    QString openPictureName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& folder, const QString& fileName,
                         const QString& filter) override;
    ui::VersionChoice chooseVersion(const ui::VersionComparison& comparison) override;

private:
    struct Answer
    {
        Type type;
        ui::MsgButton button = ui::mbNone;
        QString fileName;
    };
    // Records the call and takes the queued answer for it; false when the script has none of its type.
    bool take(const Call& call, Answer& answer);

    std::deque<Answer> FAnswers;
    std::vector<Call> FCalls;
    std::deque<ui::VersionChoice> FChoices;
    std::vector<ui::VersionComparison> FComparisons;
};

} // namespace testsupport
