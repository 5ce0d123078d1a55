#pragma once

#include <QStyledItemDelegate>

namespace ui {

class TypeTreeView;

// The in-place editor of a TypeTreeView: reports the start of an edit and the confirmed text to the tree.
class TreeEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TreeEditDelegate(TypeTreeView& tree);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TypeTreeView& FTree;
};

} // namespace ui
