/*
 * Runs an editable pick list whose offers come from the database while the user types. Typed text
 * goes to offer(), which queries matching names and shows them in the completer's popup; taking
 * one goes to take(), which makes it a list item and selects it. The popup's names and their keys
 * are kept as two parallel lists, replaced together at each query. fill() starts the list afresh
 * and must run before include(), which relies on the empty item at index 0.
 */
#include "orders/ComponentChoice.h"

#include "db/Connection.h"
#include "db/NameSearch.h"
#include "db/Rows.h"
#include "orders/OrderSql.h"
#include "ui/Guard.h"
#include "ui/IntComboBox.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

namespace orders {

ComponentChoice::ComponentChoice(ui::IntComboBox& list, db::Connection& DB)
    : QObject(&list), FList(list), FDB(DB), FCompleter(new QCompleter(this)), FOffered(new QStringListModel(this))
{
    FList.setEditable(true);
    // Without this, Enter would add the typed text as an item that has no component's key.
    FList.setInsertPolicy(QComboBox::NoInsert);
    FCompleter->setModel(FOffered);
    // The query has already picked the matches, so the completer shows the whole model instead of
    // filtering it again.
    FCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    FCompleter->setMaxVisibleItems(15);
    QLineEdit* edit = FList.lineEdit();
    edit->setCompleter(FCompleter);
    connect(edit, &QLineEdit::textEdited, this, ui::guarded(&FList, [this](const QString& text) { offer(text); }));
    connect(FCompleter, qOverload<const QString&>(&QCompleter::activated), this,
            ui::guarded(&FList, [this](const QString& name) { take(name); }));
    // Text typed and left without taking an offer is not a choice: the list shows its item again.
    connect(edit, &QLineEdit::editingFinished, this, [this] { showCurrentItem(); });
}

void ComponentChoice::fill()
{
    FList.clear();
    // clear() has removed the extra item too; a key kept here would name an item that is gone.
    FExtra = 0;
    FList.addItem(QString(), 0);
    const db::QueryRows rows(FDB, db::firstComponentsSql(FDB, QString(), Shown));
    for (int row = 0; row < rows.count(); ++row)
        FList.addItem(rows.asString(row, 1), rows.asInteger(row, 0));
}

bool ComponentChoice::include(int component)
{
    if (component <= 0)
        return false;
    // Index 0 is the empty item and -1 means not found, so a component's own item lies above 0.
    if (FList.findData(component) > 0)
        return true;
    const db::QueryRows rows(FDB, OrderSql::ComponentName, db::keyParam(component));
    if (rows.count() == 0)
        return false;
    addExtra(rows.asString(0, 0), component);
    return true;
}

// The order's component, or one taken from the offers, beyond the first ones: one such item at a time, so that
// moving through the orders does not grow the list.
void ComponentChoice::addExtra(const QString& name, int component)
{
    // Choosing 80 while 70 is the extra item removes 70 and adds 80, so the list grows by one item
    // at most.
    if (const int old = FExtra != 0 ? FList.findData(FExtra) : -1; old > 0)
        FList.removeItem(old);
    FList.addItem(name, component);
    FExtra = component;
}

void ComponentChoice::offer(const QString& typed)
{
    if (typed.isEmpty())
        return;
    // The "%" is added after likeText has treated the typed text, so it stays a wildcard while a
    // "%" the user typed is matched as itself.
    const db::QueryRows rows(
        FDB, db::firstComponentsSql(FDB, QStringLiteral("WHERE Bezeichnung LIKE :prefix ESCAPE '!'"), Shown),
        {{QStringLiteral("prefix"), db::likeText(typed) + u'%'}});
    QStringList names;
    FOfferedKeys.clear();
    for (int row = 0; row < rows.count(); ++row) {
        names << rows.asString(row, 1);
        FOfferedKeys.push_back(rows.asInteger(row, 0));
    }
    FOffered->setStringList(names);
    FCompleter->setCompletionPrefix(typed);
    FCompleter->complete();
}

void ComponentChoice::take(const QString& name)
{
    const qsizetype offered = FOffered->stringList().indexOf(name);
    if (offered < 0)
        return;
    // Both lists were filled in the same loop, so the name's position is also its key's.
    const int component = FOfferedKeys[std::size_t(offered)];
    if (FList.findData(component) < 0)
        addExtra(name, component);
    // Looked up again, since addExtra may have removed one item and shifted those behind it.
    FList.setItemIndex(FList.findData(component));
    // The choice was made in the completer's popup, not in the list's own, so the handler that
    // writes it to the order is called here.
    if (FList.onCloseUp)
        FList.onCloseUp();
}

void ComponentChoice::showCurrentItem()
{
    const int current = FList.itemIndex();
    FList.lineEdit()->setText(current < 0 ? QString() : FList.itemText(current));
}

} // namespace orders
