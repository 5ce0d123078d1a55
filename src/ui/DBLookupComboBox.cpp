/*
 * Fills a combo box with key and name pairs from the list dataset and ties the current item to the
 * bound field. Events of the bound record lead to showKey, changes to the list rebuild the items,
 * and a user's choice is written by choose. FShowing separates the first two from the last.
 */
#include "ui/DBLookupComboBox.h"

#include "db/Dataset.h"
#include "db/Field.h"
#include "ui/Guard.h"

#include <QScopedValueRollback>

namespace ui {

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : IntComboBox(parent), FLink(this, [this](const db::DataEvent&) { showKey(); }),
      FList(this, [this](const db::DataEvent& event) { listChanged(event); })
{
    // The chosen item becomes current before onCloseUp runs, so the key is written by then.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!FShowing)
            guard(this, [&] { choose(index); });
    });
    showKey();
}

void DBLookupComboBox::setListSource(db::DataSource* source)
{
    FList.setSource(source);
    rebuildItems();
}

void DBLookupComboBox::listChanged(const db::DataEvent& event)
{
    using Kind = db::DataEvent::Kind;
    // Display-text handlers locate rows of the list dataset while cells are painted: moving it changes no item.
    if (event.kind == Kind::Scrolled || event.kind == Kind::FieldChanged)
        return;
    rebuildItems();
}

void DBLookupComboBox::rebuildItems()
{
    // Clearing the list and adding its first item both change the current index; without the flag,
    // a rebuild would write that item's key into the record.
    QScopedValueRollback showing(FShowing, true);
    clear();
    db::Dataset* list = listSource() ? listSource()->dataset() : nullptr;
    db::Field* key = list && list->active() ? list->findField(keyField) : nullptr;
    db::Field* name = list && list->active() ? list->findField(listField) : nullptr;
    if (key && name) {
        for (int row = 0; row < list->recordCount(); ++row) {
            db::Dataset::RowScope scope(*list, row);
            addItem(name->displayText(), key->asInteger());
        }
    }
    showKey();
}

void DBLookupComboBox::showKey()
{
    db::Field* bound = FLink.field();
    setEnabled(FLink.canModify());
    QScopedValueRollback showing(FShowing, true);
    // A null field, or a key with no row in the list, shows no item.
    setCurrentIndex(bound && !bound->isNull() ? findData(bound->asInteger()) : -1);
}

void DBLookupComboBox::choose(int index)
{
    if (index < 0)
        return;
    const int key = itemInt(index);
    db::Field* bound = FLink.field();
    // Choosing the key already stored does not start an edit. A null field is never equal, so even
    // key 0 is written to it.
    if (bound && !bound->isNull() && bound->asInteger() == key)
        return;
    try {
        FLink.editField().setAsInteger(key);
    } catch (...) {
        showKey();
        throw;
    }
}

} // namespace ui
