#pragma once

#include <QStyledItemDelegate>
#include <functional>

class QCompleter;
class QStringListModel;

namespace db {
class Connection;
}

namespace bompage {

// The editor of the component column: a drop-down that offers the line's candidates first (where the check
// found several) and then the first components by name, and completes what the user types from the whole
// inventory, matching anywhere in the name, as the database finds it: a part is found among a million without a
// list of them all.
class ComponentDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // `candidatesOf`: the candidates' keys of a grid row, in the order to offer them.
    ComponentDelegate(db::Connection& DB, std::function<QList<int>(int row)> candidatesOf, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Enter takes the completion: a typed part of a name ("LED") becomes the first component that the list
    // offers for it, as the user saw it at the top.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    static QString completed(const QStringList& names, const QString& typed);

private:
    void complete(const QWidget& editor, QCompleter& completer, QStringListModel& completions,
                  const QString& typed) const;

    db::Connection& DB;
    std::function<QList<int>(int row)> FCandidatesOf;
};

} // namespace bompage
