#pragma once

#include <QStyledItemDelegate>

namespace db {
class Connection;
}

namespace bompage {

// The editor of the component column: a line that completes component names from the whole inventory, matching
// anywhere in the name as the user types, so a part is found among many thousands without a list to scroll.
class ComponentDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ComponentDelegate(db::Connection& DB, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    db::Connection& DB;
};

} // namespace bompage
