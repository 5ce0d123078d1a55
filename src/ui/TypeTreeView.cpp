/*
 * Keeps each node's key in the user role of column 0 and runs searches, counts and flag changes
 * through one recursive walk from the invisible root. For an in-place edit the delegate calls
 * editingStarted, which remembers the index in FEditing, and then editConfirmed, which clears it.
 * closeEditor comes last, so an index still set there together with a revert hint means the edit
 * was cancelled.
 */
#include "ui/TypeTreeView.h"

#include "core/ExceptionEvent.h"
#include "ui/Guard.h"
#include "ui/TreeEditDelegate.h"

#include <QHeaderView>

namespace ui {

namespace {

constexpr auto DefaultEditTriggers = QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked;

// Depth-first walk; visit returns true to stop. Returns the node it stopped at.
QTreeWidgetItem* walk(QTreeWidgetItem* node, const std::function<bool(QTreeWidgetItem*)>& visit)
{
    // The node comes before its children; nodeAt's positions depend on this order.
    if (visit(node))
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QTreeWidgetItem* found = walk(node->child(i), visit))
            return found;
    }
    return nullptr;
}

} // namespace

TypeTreeView::TypeTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setItemDelegate(new TreeEditDelegate(*this));
    setSortingEnabled(true);
    sortItems(0, Qt::AscendingOrder);
    setEditTriggers(DefaultEditTriggers);
}

QTreeWidgetItem* TypeTreeView::addNode(QTreeWidgetItem* parent, const QString& text, int key)
{
    // Text, key and flags are set while the node is still outside the tree, so no itemChanged
    // signal is sent for them.
    auto* node = new QTreeWidgetItem;
    node->setText(0, text);
    setNodeKey(node, key);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

int TypeTreeView::nodeKey(const QTreeWidgetItem* node)
{
    // A missing node and a node without a key both read as 0.
    return node ? node->data(0, Qt::UserRole).toInt() : 0;
}

void TypeTreeView::setNodeKey(QTreeWidgetItem* node, int key)
{
    node->setData(0, Qt::UserRole, key);
}

QTreeWidgetItem* TypeTreeView::findNodeByKey(int key) const
{
    QTreeWidgetItem* root = invisibleRootItem();
    // The invisible root has no key and reads as 0, so without the exclusion a search for 0 would
    // return it.
    return walk(root, [&](QTreeWidgetItem* node) { return node != root && nodeKey(node) == key; });
}

QTreeWidgetItem* TypeTreeView::nodeAt(int position) const
{
    if (position < 0)
        return nullptr;
    QTreeWidgetItem* root = invisibleRootItem();
    int seen = -1;
    // The root is skipped without counting. With A holding B and C, followed by D, position 2
    // counts A as 0, B as 1 and stops at C.
    return walk(root, [&](QTreeWidgetItem* node) { return node != root && ++seen == position; });
}

int TypeTreeView::nodeCount() const
{
    QTreeWidgetItem* root = invisibleRootItem();
    int count = 0;
    walk(root, [&](QTreeWidgetItem* node) {
        count += node != root;
        return false;
    });
    return count;
}

QTreeWidgetItem* TypeTreeView::selectedNode() const
{
    const QList<QTreeWidgetItem*> nodes = selectedItems();
    return nodes.isEmpty() ? nullptr : nodes.first();
}

void TypeTreeView::selectNode(QTreeWidgetItem* node)
{
    setCurrentItem(node);
    if (node)
        scrollToItem(node);
}

void TypeTreeView::deleteNode(QTreeWidgetItem* node)
{
    delete node; // Qt removes it from its parent
}

void TypeTreeView::sortNodes()
{
    sortItems(0, Qt::AscendingOrder);
}

void TypeTreeView::copyFrom(const TypeTreeView& other)
{
    clear();
    QList<QTreeWidgetItem*> copies;
    for (int i = 0; i < other.topLevelItemCount(); ++i)
        copies.append(other.topLevelItem(i)->clone()); // clones carry children, texts and keys
    addTopLevelItems(copies);
    // The clones bring the flags of the other tree, so a read-only tree has to take the editable
    // flag away again.
    if (!FEditable)
        setEditable(false);
}

void TypeTreeView::setEditable(bool editable)
{
    FEditable = editable;
    setEditTriggers(editable ? DefaultEditTriggers : QAbstractItemView::NoEditTriggers);
    QTreeWidgetItem* root = invisibleRootItem();
    walk(root, [&](QTreeWidgetItem* node) {
        if (node != root)
            node->setFlags(editable ? node->flags() | Qt::ItemIsEditable : node->flags() & ~Qt::ItemIsEditable);
        return false;
    });
}

void TypeTreeView::startEdit(QTreeWidgetItem* node)
{
    if (node && FEditable)
        editItem(node, 0);
}

void TypeTreeView::editingStarted(const QModelIndex& index)
{
    FEditing = index;
    if (onEditing)
        guard(this, [&] { onEditing(itemFromIndex(index)); });
}

bool TypeTreeView::editConfirmed(const QModelIndex& index, const QString& text)
{
    FEditing = QPersistentModelIndex();
    if (!onEdited)
        return true;
    // Caught here instead of through guard because the delegate needs the outcome to decide
    // whether to write the text.
    try {
        onEdited(itemFromIndex(index), text);
        return true;
    } catch (const std::exception& error) {
        core::ExceptionEvent::raise(this, error);
        return false; // the node keeps its text when the handler failed
    }
}

void TypeTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Copied and cleared before the hook runs, so an edit started from onEditCancelled keeps its
    // own index. Being persistent, the index follows a node that moves and turns invalid if the
    // node is deleted.
    const QPersistentModelIndex edited = FEditing;
    FEditing = QPersistentModelIndex();
    QTreeWidget::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::RevertModelCache && edited.isValid() && onEditCancelled)
        guard(this, [&] { onEditCancelled(itemFromIndex(edited)); });
}

} // namespace ui
