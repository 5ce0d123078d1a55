#pragma once

#include <QTreeWidget>
#include <functional>

namespace ui {

// A tree of named nodes, each carrying an integer key; every level is kept sorted by text, also when a
// text changes. Nodes can be renamed in place; the hooks report the start of an in-place edit, its
// confirmation with the new text (before the node takes it) and its cancellation.
class TypeTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TypeTreeView(QWidget* parent = nullptr);

    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, int key); // parent nullptr: top level
    static int nodeKey(const QTreeWidgetItem* node);
    static void setNodeKey(QTreeWidgetItem* node, int key);

    QTreeWidgetItem* findNodeByKey(int key) const; // first in depth-first order, nullptr when none
    QTreeWidgetItem* nodeAt(int position) const;   // depth-first order, nullptr outside
    int nodeCount() const;
    QTreeWidgetItem* selectedNode() const; // nullptr when none
    void selectNode(QTreeWidgetItem* node);
    void deleteNode(QTreeWidgetItem* node);
    void clearNodes() { clear(); }
    void sortNodes();
    void copyFrom(const TypeTreeView& other); // texts, structure and keys

    void setEditable(bool editable);
    void startEdit(QTreeWidgetItem* node);

    std::function<void(QTreeWidgetItem* node)> onEditing;
    std::function<void(QTreeWidgetItem* node, const QString& text)> onEdited;
    std::function<void(QTreeWidgetItem* node)> onEditCancelled;

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TreeEditDelegate;
    void editingStarted(const QModelIndex& index);
    bool editConfirmed(const QModelIndex& index, const QString& text); // false: the handler failed

    QPersistentModelIndex FEditing;
    bool FEditable = true;
};

} // namespace ui
