#include "editing/TypePage.h"

#include "core/Clock.h"
#include "core/TimeText.h"
#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/Rows.h"
#include "recordkit/RecordActions.h"
#include "recordkit/RecordPanel.h"
#include "ui/DBEdit.h"
#include "ui/Guard.h"
#include "ui/TypeTreeView.h"

#include <QAbstractButton>
#include <QHash>
#include <QVBoxLayout>

namespace editing {

namespace {
const QString ID = QStringLiteral("ID");
const QString ID_ID = QStringLiteral("ID_ID");
const QString Bezeichnung = QStringLiteral("Bezeichnung");
} // namespace

TypePage::TypePage(db::Dataset& qTyp, db::DataSource& dsTyp, recordkit::RecordActions& buttons, QWidget* parent)
    : QWidget(parent), qTyp(qTyp)
{
    setObjectName(QStringLiteral("tabTyp"));
    panTopTyp = new recordkit::RecordPanel(QStringLiteral("panTopTyp"),
                                           {QStringLiteral("spTNew"), QStringLiteral("spTCopy"),
                                            QStringLiteral("spTSave"), QStringLiteral("spTAbort"),
                                            QStringLiteral("spTDelete"), QStringLiteral("spTPrint")},
                                           dsTyp, this, true);
    panTopTyp->button(recordkit::RecordPanel::Copy)->setToolTip(QStringLiteral("Neuer Unterdatensatz"));

    tvTyp = new ui::TypeTreeView(this);
    tvTyp->setObjectName(QStringLiteral("tvTyp"));
    tvTyp->setStyleSheet(QStringLiteral("QTreeView::item { height: 15px; }"));

    DBEdit22 = new ui::DBEdit(this);
    DBEdit22->setObjectName(QStringLiteral("DBEdit22"));
    DBEdit22->setDataSource(&dsTyp);
    DBEdit22->setDataField(QStringLiteral("Text"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panTopTyp);
    layout->addWidget(tvTyp, 1);
    layout->addWidget(DBEdit22);

    declareFields();
    connectHandlers(buttons);
    dsTyp.subscribe(this, [this](const db::DataEvent& event) {
        if (event.kind == db::DataEvent::Kind::RowRemoved)
            dropNodesWithoutRecord();
    });
}

void TypePage::declareFields()
{
    struct Column
    {
        const char* name;
        db::FieldKind kind;
        int size;
        int width;
        bool visible;
    };
    const Column columns[] = {
        {"ID", db::FieldKind::Integer, 0, 10, true},          {"ID_ID", db::FieldKind::Integer, 0, 10, true},
        {"Bezeichnung", db::FieldKind::Text, 100, 100, true}, {"Text", db::FieldKind::Text, 100, 100, true},
        {"AendDatum", db::FieldKind::DateTime, 0, 10, false},
    };
    for (const Column& column : columns) {
        db::Field& field = qTyp.addField(QString::fromUtf8(column.name), column.kind, column.size);
        field.displayWidth = column.width;
        field.visible = column.visible;
    }
}

void TypePage::connectHandlers(recordkit::RecordActions& buttons)
{
    buttons.connectPanel(*panTopTyp);
    buttons.stampOnPost(qTyp);
    buttons.confirmDelete(qTyp);
    buttons.typNew = [this](db::Dataset& d) { newType(d); };
    buttons.typChild = [this](db::Dataset& d) { newChildType(d); };
    buttons.typDelete = [this](db::Dataset& d) { deleteType(d); };

    qTyp.afterClose = [this](db::Dataset& d) { qTypAfterClose(d); };

    connect(tvTyp, &QTreeWidget::itemClicked, this, ui::guarded(tvTyp, [this] { tvTypClick(); }));
    tvTyp->onEditing = [this](QTreeWidgetItem* node) { tvTypEditing(node); };
    tvTyp->onEdited = [this](QTreeWidgetItem* node, const QString& text) { tvTypEdited(node, text); };
}

// A row gets a node only when its parent was met before it (rows come by ascending ID); a row whose parent is
// missing or comes later is left out together with its subtree. Built anew over rows read anew, the tree keeps the
// current type selected and the open branches open.
ui::Page::RecordContainers TypePage::recordContainers()
{
    return {{panTopTyp->objectName(), &qTyp}, {objectName(), &qTyp}};
}

bool TypePage::refresh(db::Dataset& dataset)
{
    if (!dataset.refresh())
        return false;
    TypTreeOpen();
    return true;
}

void TypePage::TypTreeOpen()
{
    uErrMessages::Enter(QStringLiteral("TypTreeOpen"));
    const bool rebuilt = qTyp.active();
    const QSet<int> expanded = expandedKeys();
    tvTyp->clearNodes();
    if (!rebuilt)
        qTyp.open();
    addNodes();
    tvTyp->sortNodes();
    for (int key : expanded)
        if (QTreeWidgetItem* node = tvTyp->findNodeByKey(key))
            node->setExpanded(true);
    if (rebuilt && !qTyp.isEmpty())
        tvTyp->selectNode(tvTyp->findNodeByKey(qTyp.fieldByName(ID).asInteger()));
    uErrMessages::Leave();
}

// Read row by row without moving the current record.
void TypePage::addNodes()
{
    const db::Field& id = qTyp.fieldByName(ID);
    const db::Field& parentId = qTyp.fieldByName(ID_ID);
    const db::Field& name = qTyp.fieldByName(Bezeichnung);
    QHash<int, QTreeWidgetItem*> nodes; // key -> its node
    for (int row = 0; row < qTyp.recordCount(); ++row) {
        const db::Dataset::RowScope scope(qTyp, row);
        QTreeWidgetItem* parent = nullptr;
        if (parentId.asInteger() != 0) {
            parent = nodes.value(parentId.asInteger());
            if (!parent)
                continue;
        }
        nodes.insert(id.asInteger(), tvTyp->addNode(parent, name.asString(), id.asInteger()));
    }
}

QSet<int> TypePage::expandedKeys() const
{
    QSet<int> keys;
    for (int position = 0; const QTreeWidgetItem* node = tvTyp->nodeAt(position); ++position)
        if (node->isExpanded())
            keys.insert(ui::TypeTreeView::nodeKey(node));
    return keys;
}

// A record that left the dataset takes its node along, however it went: deleted here, or found gone or deleted
// regardless after another workstation's change.
void TypePage::dropNodesWithoutRecord()
{
    QSet<int> keys;
    const db::Field& id = qTyp.fieldByName(ID);
    for (int row = 0; row < qTyp.recordCount(); ++row) {
        const db::Dataset::RowScope scope(qTyp, row);
        keys.insert(id.asInteger());
    }
    for (int position = 0; QTreeWidgetItem* node = tvTyp->nodeAt(position);)
        if (keys.contains(ui::TypeTreeView::nodeKey(node)))
            ++position;
        else
            tvTyp->deleteNode(node); // its subtree goes with it; the next node takes its position
}

// Another workstation may have added a subtype that this tree does not show yet.
bool TypePage::hasStoredChildren(int key) const
{
    return db::queryValue(qTyp.connection(), QStringLiteral("SELECT COUNT(*) FROM tree_typ WHERE ID_ID = :id"),
                          db::keyParam(key))
               .toLongLong() > 0;
}

void TypePage::tvTypClick()
{
    uErrMessages::Enter(QStringLiteral("tvTypClick"));
    if (QTreeWidgetItem* node = tvTyp->selectedNode())
        qTyp.locate(ID, ui::TypeTreeView::nodeKey(node));
    uErrMessages::Leave();
}

// The selection may have moved by keyboard without a click: bring the node's record up first. Locating
// only when it is another record keeps a pending edit of this one (a new type's empty name) pending.
void TypePage::locateNode(const QTreeWidgetItem* node)
{
    const int key = ui::TypeTreeView::nodeKey(node);
    if (qTyp.isEmpty() || qTyp.fieldByName(ID).asInteger() != key)
        qTyp.locate(ID, key);
}

void TypePage::tvTypEditing(QTreeWidgetItem* node)
{
    uErrMessages::Enter(QStringLiteral("tvTypEditing"));
    locateNode(node);
    qTyp.edit();
    uErrMessages::Leave();
}

void TypePage::tvTypEdited(QTreeWidgetItem* node, const QString& text)
{
    uErrMessages::Enter(QStringLiteral("tvTypEdited"));
    locateNode(node);
    qTyp.edit();
    qTyp.fieldByName(Bezeichnung).setAsString(text);
    qTyp.post();
    uErrMessages::Leave();
}

void TypePage::newType(db::Dataset&)
{
    QTreeWidgetItem* selected = tvTyp->selectedNode();
    addNamedInPlace(selected ? selected->parent() : nullptr);
}

void TypePage::newChildType(db::Dataset&)
{
    addNamedInPlace(tvTyp->selectedNode());
}

// The appended record is stored at once under a temporary name so that it has its key; then the name is
// emptied and typed in place into the new node.
void TypePage::addNamedInPlace(QTreeWidgetItem* parent)
{
    qTyp.fieldByName(Bezeichnung).setAsString(core::longTimeText(core::Clock::now()));
    qTyp.fieldByName(ID_ID).setAsInteger(ui::TypeTreeView::nodeKey(parent));
    qTyp.post();
    qTyp.edit();
    qTyp.fieldByName(Bezeichnung).setAsString(QString());
    QTreeWidgetItem* node = tvTyp->addNode(parent, QString(), qTyp.fieldByName(ID).asInteger());
    tvTyp->selectNode(node);
    tvTyp->startEdit(node);
}

// Only a leaf is deleted; a type with subtypes is left alone without a message. One whose subtypes another
// workstation added shows them. The node goes with the record (dropNodesWithoutRecord).
void TypePage::deleteType(db::Dataset&)
{
    QTreeWidgetItem* node = tvTyp->selectedNode();
    if (!node || node->childCount() > 0)
        return;
    if (hasStoredChildren(ui::TypeTreeView::nodeKey(node))) {
        if (qTyp.refresh())
            TypTreeOpen();
        return;
    }
    locateNode(node);
    qTyp.deleteRecord();
}

void TypePage::qTypAfterClose(db::Dataset&)
{
    tvTyp->clearNodes();
}

} // namespace editing
