#pragma once

#include "ui/Page.h"

#include <QSet>
#include <QWidget>

class QTreeWidgetItem;

namespace db {
class DataSource;
class Dataset;
} // namespace db
namespace ui {
class DBEdit;
class TypeTreeView;
} // namespace ui

namespace recordkit {
class RecordActions;
class RecordPanel;
} // namespace recordkit

namespace editing {

// The page "Typ": the tree of component types. The tree and the table `tree_typ` change together; the
// tree is built from the table when the connection opens and when the types are read anew.
class TypePage : public QWidget, public ui::Page
{
    Q_OBJECT
public:
    TypePage(db::Dataset& qTyp, db::DataSource& dsTyp, recordkit::RecordActions& buttons, QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    QString caption() const override { return QStringLiteral("Typ"); }
    std::vector<db::Dataset*> shownDatasets() override { return {&qTyp}; }
    RecordContainers recordContainers() override;
    ui::Opening opening() const override { return ui::Opening::TypeTree; }
    void openAtConnect() override { TypTreeOpen(); }
    bool refresh(db::Dataset& dataset) override; // the tree is built anew from what was read

    void TypTreeOpen();
    void tvTypClick();
    void tvTypEditing(QTreeWidgetItem* node);
    void tvTypEdited(QTreeWidgetItem* node, const QString& text);

    void qTypAfterClose(db::Dataset& dataset); // the tree shows no types without the table

    // The type page's branches of the record buttons.
    void newType(db::Dataset& dataset);
    void newChildType(db::Dataset& dataset);
    void deleteType(db::Dataset& dataset);

    recordkit::RecordPanel* panTopTyp;
    ui::TypeTreeView* tvTyp;
    ui::DBEdit* DBEdit22;

private:
    void declareFields();
    void connectHandlers(recordkit::RecordActions& buttons);
    void addNodes();
    QSet<int> expandedKeys() const;
    void dropNodesWithoutRecord();
    bool hasStoredChildren(int key) const;
    void locateNode(const QTreeWidgetItem* node);
    void addNamedInPlace(QTreeWidgetItem* parent);

    db::Dataset& qTyp;
};

} // namespace editing
