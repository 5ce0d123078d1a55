/*
 * Ties two steps of Qt's in-place editing to the tree: it hears of an edit before the editor is
 * created, and the model takes the new text only if editConfirmed returns true.
 */
#include "ui/TreeEditDelegate.h"

#include "ui/TypeTreeView.h"

#include <QLineEdit>

namespace ui {

TreeEditDelegate::TreeEditDelegate(TypeTreeView& tree) : QStyledItemDelegate(&tree), FTree(tree) {}

QWidget* TreeEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    FTree.editingStarted(index);
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void TreeEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    // An editor that is no line edit reports an empty text.
    const QString text = line ? line->text() : QString();
    if (FTree.editConfirmed(index, text))
        QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace ui
