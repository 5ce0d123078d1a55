#pragma once

#include "ui/FieldLink.h"
#include "ui/IntComboBox.h"

namespace ui {

// A data-bound lookup combo (drop-down list): its items are the rows of a list source (key field "ID",
// list field "Bezeichnung"); it shows the row whose key equals the bound field, and choosing a row puts the
// bound record into edit and writes the row's key. onCloseUp (inherited) runs when the list closes.
class DBLookupComboBox : public IntComboBox
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    FieldLink& link() { return FLink; }
    void setDataSource(db::DataSource* source) { FLink.setDataSource(source); }
    void setDataField(const QString& name) { FLink.setDataField(name); }
    db::Field* field() const { return FLink.field(); }

    db::DataSource* listSource() const { return FList.source(); }
    void setListSource(db::DataSource* source);
    QString keyField = QStringLiteral("ID");
    QString listField = QStringLiteral("Bezeichnung");

    QString selectedText() const { return currentText(); }

private:
    void listChanged(const db::DataEvent& event);
    void rebuildItems();
    void showKey();
    void choose(int index);

    FieldLink FLink;
    SourceSubscription FList;
    bool FShowing = false; // our own change of the current item
};

} // namespace ui
