/*
 * Binds window-wide keys to the record buttons of whichever page the user is on. A key leads to
 * press(), which asks currentPanel() for the panel nearest to the focus and clicks its button, so
 * keyboard and mouse take the same path. Clicking New also moves the focus to the first input
 * field of that panel's page. The constructor connects the panels it finds in the window, so they
 * have to exist before it runs.
 */
#include "app/RecordShortcuts.h"

#include "app/fMain.h"
#include "editing/ComponentPage.h"
#include "recordkit/RecordPanel.h"
#include "search/SearchPage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// The tab page a widget lies on, innermost; nullptr outside every tab page.
QWidget* tabPageOf(QWidget* widget)
{
    // The search begins with the widget itself, so a tab page passed in is returned as its own
    // result. To get to the next page outward, start from its parent.
    for (QWidget* page = widget; page; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        if (stack && qobject_cast<QStackedWidget*>(stack) && qobject_cast<QTabWidget*>(stack->parentWidget()))
            return page;
    }
    return nullptr;
}

bool takesInput(const QWidget& widget)
{
    // isVisible() is false as well for a field on a tab that is not in front.
    if (!widget.isVisible() || !widget.isEnabled() || !(widget.focusPolicy() & Qt::TabFocus))
        return false;
    // Only controls bound to a field count, which leaves out search boxes and buttons without one;
    // grids and trees are left out even when bound.
    if (widget.property("dataField").toString().isEmpty() || qobject_cast<const QAbstractItemView*>(&widget))
        return false;
    // Read-only editors can still take the focus by Tab, so they need a test of their own.
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return !text->isReadOnly();
    return true;
}

// An in-place editor (a new type is named in the tree) keeps the focus it took.
bool editingInPlace()
{
    QWidget* focus = QApplication::focusWidget();
    // Starts at the parent: the focus on a list or tree itself is no editing, only the focus on a
    // widget inside it is.
    for (QWidget* w = focus ? focus->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w))
            return true;
    return false;
}

} // namespace

RecordShortcuts::RecordShortcuts(TfrmMain& window) : QObject(&window), FWindow(window)
{
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), recordkit::RecordPanel::New},
        {QKeySequence(Qt::CTRL | Qt::Key_S), recordkit::RecordPanel::Save},
        {QKeySequence(Qt::Key_Escape), recordkit::RecordPanel::Abort},
        {QKeySequence(Qt::CTRL | Qt::Key_Delete), recordkit::RecordPanel::Delete},
        {QKeySequence(Qt::CTRL | Qt::Key_P), recordkit::RecordPanel::Print},
    };
    for (const auto& [key, button] : keys) {
        auto* shortcut = new QShortcut(key, &window);
        // Gives names such as "keyCtrl+N", by which a shortcut can be found.
        shortcut->setObjectName(QStringLiteral("key") + key.toString(QKeySequence::PortableText));
        connect(shortcut, &QShortcut::activated, this, [this, button = button] { press(button); });
    }
    auto* findKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), &window);
    connect(findKey, &QShortcut::activated, this, [this] { find(); });
    // Ctrl+N ends up here too, because press() clicks this same button.
    for (recordkit::RecordPanel* panel : window.findChildren<recordkit::RecordPanel*>())
        connect(panel->button(recordkit::RecordPanel::New), &QAbstractButton::clicked, this,
                [this, panel] { focusFirstField(*panel); });
}

recordkit::RecordPanel* RecordShortcuts::currentPanel() const
{
    const QList<recordkit::RecordPanel*> panels = FWindow.findChildren<recordkit::RecordPanel*>();
    QWidget* start = QApplication::focusWidget();
    // With the focus nowhere or in another window, the front page of the main window decides.
    if (!start || !FWindow.isAncestorOf(start))
        start = FWindow.pgMain->currentWidget();
    // From the innermost page outward: a sub-page with its own panel comes before the page around
    // it, and one without falls back to the outer panel. Going on from the page's parent is
    // essential, as tabPageOf(page) would return the same page forever.
    for (QWidget* page = tabPageOf(start); page; page = tabPageOf(page->parentWidget()))
        for (recordkit::RecordPanel* panel : panels)
            if (tabPageOf(panel) == page)
                return panel;
    return nullptr;
}

void RecordShortcuts::press(int button)
{
    recordkit::RecordPanel* panel = currentPanel();
    QAbstractButton* target = panel ? panel->button(recordkit::RecordPanel::Button(button)) : nullptr;
    // A hidden button would still react to click(), so a key must not reach an action that the
    // page does not currently offer.
    if (target && target->isEnabled() && target->isVisible())
        target->click();
}

QWidget* RecordShortcuts::firstField(const recordkit::RecordPanel& panel)
{
    // The cast is needed because the parent walk works with non-const widgets; the panel is not
    // changed.
    QWidget* page = tabPageOf(const_cast<recordkit::RecordPanel*>(&panel));
    if (!page)
        return nullptr;
    // The focus chain follows the tab order, so "first" means first by Tab, not by position or
    // creation.
    QWidget* widget = page->nextInFocusChain();
    // The chain is a ring through the whole window: coming back to the page ends the search, and
    // 1000 steps are the upper limit. Widgets elsewhere are skipped, as are fields on a sub-tab,
    // whose innermost page is a different one.
    for (int steps = 0; widget && widget != page && steps < 1000; ++steps, widget = widget->nextInFocusChain())
        if (page->isAncestorOf(widget) && tabPageOf(widget) == page && takesInput(*widget))
            return widget;
    return nullptr;
}

void RecordShortcuts::focusFirstField(const recordkit::RecordPanel& panel)
{
    // Moving the focus now would take it from the editor that New has just opened. With no
    // suitable field, the focus also stays where it is.
    if (editingInPlace())
        return;
    if (QWidget* field = firstField(panel))
        field->setFocus(Qt::ShortcutFocusReason);
}

// On the component page the quick search by name; elsewhere the search page.
void RecordShortcuts::find()
{
    if (FWindow.pgMain->currentWidget() == FWindow.tabBauteil) {
        FWindow.tabBauteil->edSchnellsuche->setFocus(Qt::ShortcutFocusReason);
        // Selected text is replaced by the first key typed, so an old search term need not be
        // deleted.
        FWindow.tabBauteil->edSchnellsuche->selectAll();
        return;
    }
    // The page comes to the front first, so that its search field is visible when it receives the
    // focus.
    FWindow.pgMain->setCurrentWidget(FWindow.tabSuche);
    FWindow.tabSuche->edSuch->setFocus(Qt::ShortcutFocusReason);
    FWindow.tabSuche->edSuch->selectAll();
}
