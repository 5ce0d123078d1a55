/*
 * Stands in for the program's dialogs in a test: queued answers are handed out strictly in the
 * order they were scripted. install() gives a new provider to ui::Dialogs; the answer methods fill
 * one queue, and the dialog methods build a Call and pass it to take(), which records it and hands
 * back the front answer. Version choices run through a second queue that must stay in step with
 * the first. A test has to end with uninstall(), which reports leftover answers and drops the
 * provider.
 */
#include "support/ScriptedDialogs.h"

#include "ui/StartFolders.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {
// Not the owner: ui::Dialogs holds the provider, and this pointer lets uninstall() read its
// leftover answers. Null while none is installed.
ScriptedDialogs* installed = nullptr;

const char* typeName(ScriptedDialogs::Type type)
{
    switch (type) {
    case ScriptedDialogs::Type::Message:
        return "messageDlg";
    case ScriptedDialogs::Type::ShowMessage:
        return "showMessage";
    case ScriptedDialogs::Type::File:
        return "openFileName";
    case ScriptedDialogs::Type::Picture:
        return "openPictureName";
    case ScriptedDialogs::Type::Versions:
        return "chooseVersion";
    }
    return "?";
}
} // namespace

ScriptedDialogs& ScriptedDialogs::install()
{
    auto provider = std::make_unique<ScriptedDialogs>();
    // Taken before the move below, which leaves `provider` empty.
    installed = provider.get();
    ui::StartFolders::forgetAll(); // each test starts as a new run of the program
    ui::Dialogs::setProvider(std::move(provider));
    return *installed;
}

void ScriptedDialogs::uninstall()
{
    // Read while the provider is still in place. A second uninstall() finds null and reports
    // nothing.
    if (installed)
        for (const Answer& left : installed->FAnswers)
            ADD_FAILURE() << "A scripted " << typeName(left.type) << " answer was never asked for";
    installed = nullptr;
    ui::Dialogs::setProvider(nullptr);
}

void ScriptedDialogs::answer(ui::MsgButton button)
{
    FAnswers.push_back(Answer{Type::Message, button, {}});
}

void ScriptedDialogs::expectMessage()
{
    FAnswers.push_back(Answer{Type::ShowMessage, ui::mbOK, {}});
}

void ScriptedDialogs::answerFile(const QString& fileName)
{
    FAnswers.push_back(Answer{Type::File, ui::mbNone, fileName});
}

void ScriptedDialogs::answerPicture(const QString& fileName)
{
    FAnswers.push_back(Answer{Type::Picture, ui::mbNone, fileName});
}

void ScriptedDialogs::answerVersion(ui::VersionChoice choice)
{
    // Both queues grow together: the answer keeps the order among the dialogs, FChoices holds the
    // value for it.
    FAnswers.push_back(Answer{Type::Versions, ui::mbNone, {}});
    FChoices.push_back(choice);
}

bool ScriptedDialogs::take(const Call& call, Answer& answer)
{
    FCalls.push_back(call);
    // Runs before the script is looked at, so the hook can still queue the answer for this very
    // dialog.
    if (onCall)
        onCall(call);
    // Just the front answer is looked at. With a file answer queued ahead of a message answer,
    // messageDlg fails and both stay queued, so uninstall() reports them as well.
    if (FAnswers.empty() || FAnswers.front().type != call.type) {
        ADD_FAILURE() << "Unexpected " << typeName(call.type) << ": " << call.caption.toStdString() << " / "
                      << call.text.toStdString();
        return false;
    }
    answer = FAnswers.front();
    FAnswers.pop_front();
    return true;
}

ui::MsgButton ScriptedDialogs::messageDlg(const QString& caption, const QString& text, ui::MsgKind kind,
                                          ui::MsgButtons buttons)
{
    Answer answer{Type::Message, ui::mbNone, {}};
    return take(Call{Type::Message, caption, text, kind, buttons, {}, {}, {}}, answer) ? answer.button : ui::mbNone;
}

void ScriptedDialogs::showMessage(const QString& text)
{
    Answer answer{Type::ShowMessage, ui::mbNone, {}};
    take(Call{Type::ShowMessage, {}, text, ui::MsgKind::Information, ui::mbOK, {}, {}, {}}, answer);
}

QString ScriptedDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    Answer answer{Type::File, ui::mbNone, {}};
    const Call call{Type::File, caption, QString(), ui::MsgKind::Information, ui::mbNone, folder, filter, {}};
    return take(call, answer) ? answer.fileName : QString();
}

QString ScriptedDialogs::openExistingFile(const QString& caption, const QString& folder, const QString& fileName)
{
    Answer answer{Type::File, ui::mbNone, {}};
    const Call call{Type::File, caption, QString(), ui::MsgKind::Information, ui::mbNone, folder, QString(), fileName};
    return take(call, answer) ? answer.fileName : QString();
}

QString ScriptedDialogs::openPictureName(const QString& caption, const QString& folder, const QString& filter)
{
    Answer answer{Type::Picture, ui::mbNone, {}};
    const Call call{Type::Picture, caption, QString(), ui::MsgKind::Information, ui::mbNone, folder, filter, {}};
    return take(call, answer) ? answer.fileName : QString();
}

QString ScriptedDialogs::saveFileName(const QString& caption, const QString& folder, const QString& fileName,
                                      const QString& filter)
{
    Answer answer{Type::File, ui::mbNone, {}};
    const Call call{Type::File, caption, QString(), ui::MsgKind::Information, ui::mbNone, folder, filter, fileName};
    return take(call, answer) ? answer.fileName : QString();
}

ui::VersionChoice ScriptedDialogs::chooseVersion(const ui::VersionComparison& comparison)
{
    FComparisons.push_back(comparison);
    Answer answer{Type::Versions, ui::mbNone, {}};
    const Call call{Type::Versions, comparison.caption, comparison.text, ui::MsgKind::Warning, ui::mbNone, {}, {}, {}};
    if (!take(call, answer))
        return ui::VersionChoice::Keep;
    // Not empty here: take() gave out a Versions answer, and answerVersion() queues one choice
    // with each of those.
    const ui::VersionChoice choice = FChoices.front();
    FChoices.pop_front();
    return choice;
}

} // namespace testsupport
