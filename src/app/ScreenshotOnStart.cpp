#include "app/ScreenshotOnStart.h"

#include "scan/Separators.h"
#include "scanpage/ScanField.h"
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <cstdio>

namespace {

// Brings the tab page of that name to the front, and the pages that hold it.
void showPage(QWidget& window, const QString& name)
{
    if (name.isEmpty()) // findChild would take any widget
        return;
    QWidget* page = window.findChild<QWidget*>(name);
    for (QWidget* widget = page; widget; widget = widget->parentWidget())
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
            if (tabs->indexOf(widget) >= 0)
                tabs->setCurrentWidget(widget);
    if (page)
        for (QTreeView* tree : page->findChildren<QTreeView*>())
            tree->expandAll();
}

// Types a text into the line edit of that name ("edSuch=*555*"), or chooses it in the combo box of that name
// ("cbSpalte_8=Bestellnummer"), as a user would; several separated by ";".
void typeInto(QWidget& window, const QString& namesAndTexts)
{
    for (const QString& nameAndText : namesAndTexts.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = nameAndText.indexOf('=');
        if (equals <= 0)
            continue;
        const QString name = nameAndText.left(equals);
        if (auto* edit = window.findChild<QLineEdit*>(name))
            edit->setText(nameAndText.mid(equals + 1));
        else if (auto* choice = window.findChild<QComboBox*>(name))
            choice->setCurrentText(nameAndText.mid(equals + 1));
    }
}

// Presses the button of that name ("btnBomPruefen"), as a user would.
void click(QWidget& window, const QString& name)
{
    if (auto* button = name.isEmpty() ? nullptr : window.findChild<QAbstractButton*>(name))
        button->click();
}

// Delivers a scan ("[)>\x1e06…", escapes as teilvorrat-scan takes them) to the scan field.
void deliverScan(QWidget& window, const QString& text)
{
    if (auto* field = text.isEmpty() ? nullptr : window.findChild<scanpage::ScanField*>(QStringLiteral("edScan")))
        field->deliver(scan::unescaped(text));
}

// The window a scan or a click opened, or else the main window.
QWidget& shownWindow(QWidget& window)
{
    QWidget* shown = &window;
    for (QDialog* dialog : window.findChildren<QDialog*>())
        if (dialog->isVisible())
            shown = dialog;
    return *shown;
}

// Runs the window's action of that shortcut ("F1"), as the key would, or of that name ("mnDatenbank"), as the
// menu would, and returns the window it opened, if any.
QWidget* press(QWidget& window, const QString& key, const QString& actionName)
{
    if (key.isEmpty() && actionName.isEmpty())
        return nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if ((!key.isEmpty() && action->shortcut() == QKeySequence(key)) ||
            (!actionName.isEmpty() && action->objectName() == actionName))
            action->trigger();
    QCoreApplication::processEvents();
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown != &window && shown->isVisible() && shown->isWindow() && !shown->inherits("QMenu"))
            return shown;
    return nullptr;
}

// Every file dialog answers with the same file, every message box with OK, its text going to the error output:
// a picture of what a chosen file leads to (the import dialog) without a file dialog of its own.
class FileAnswers : public ui::DialogProvider
{
public:
    explicit FileAnswers(const QString& file) : FFile(file) {}
    ui::MsgButton messageDlg(const QString& caption, const QString& text, ui::MsgKind, ui::MsgButtons) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return ui::mbOK;
    }
    void showMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    QString openFileName(const QString&, const QString&, const QString&) override { return FFile; }
    QString openExistingFile(const QString&, const QString&, const QString&) override { return FFile; }
    QString openPictureName(const QString&, const QString&, const QString&) override { return FFile; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&) override { return FFile; }
    ui::VersionChoice chooseVersion(const ui::VersionComparison&) override { return ui::VersionChoice::Keep; }

private:
    QString FFile;
};

// Presses the button of that name ("btnVorlagen") in the window an action opened, and returns the window that
// press opened in turn (the one on top of the modal ones), or else the first one.
QWidget* clickIn(QWidget* opened, const QString& name)
{
    if (!opened || name.isEmpty())
        return opened;
    click(*opened, name);
    QCoreApplication::processEvents();
    QWidget* top = QApplication::activeModalWidget();
    return top ? top : opened;
}

} // namespace

void scheduleScreenshot(QWidget& window)
{
    const QString file = qEnvironmentVariable("TEILVORRAT_SCREENSHOT");
    if (file.isEmpty())
        return;
    if (const QString chosen = qEnvironmentVariable("TEILVORRAT_SCREENSHOT_FILE"); !chosen.isEmpty())
        ui::Dialogs::setProvider(std::make_unique<FileAnswers>(chosen));
    QTimer::singleShot(3000, &window, [&window, file] {
        showPage(window, qEnvironmentVariable("TEILVORRAT_SCREENSHOT_PAGE"));
        typeInto(window, qEnvironmentVariable("TEILVORRAT_SCREENSHOT_TYPE"));
        click(window, qEnvironmentVariable("TEILVORRAT_SCREENSHOT_CLICK"));
        deliverScan(window, qEnvironmentVariable("TEILVORRAT_SCREENSHOT_SCAN"));
        QWidget* opened = clickIn(press(window, qEnvironmentVariable("TEILVORRAT_SCREENSHOT_KEY"),
                                        qEnvironmentVariable("TEILVORRAT_SCREENSHOT_ACTION")),
                                  qEnvironmentVariable("TEILVORRAT_SCREENSHOT_THEN_CLICK"));
        if (opened) // the fields of the window the action opened
            typeInto(*opened, qEnvironmentVariable("TEILVORRAT_SCREENSHOT_TYPE"));
        QCoreApplication::processEvents();
        (opened ? opened : &shownWindow(window))->grab().save(file);
        window.close();
    });
}
