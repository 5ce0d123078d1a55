#pragma once

#include <QString>

namespace db {
class Connection;
class Dataset;
class Field;
} // namespace db

namespace ui {
class IntComboBox;
}

namespace editing {

// The names that the component, stock-entry and supplier-entry grids and fields show for their foreign keys.
// Called for every painted cell: nothing is cached, so a renamed record shows its new name at the next repaint.
class DisplayTexts
{
public:
    DisplayTexts(db::Dataset& qRCase, db::Dataset& qRKiste, db::Dataset& qRAdr);

    // Hooks the handlers below onto the key fields; the fields must be declared already.
    void install(db::Dataset& qBauteil, db::Dataset& qBLager, db::Dataset& qBAdr);
    // The stock-entry pick list whose item texts name a supplier entry's stock entry.
    void setLagerCaseList(const ui::IntComboBox* cboLagerCase) { FcboLagerCase = cboLagerCase; }

    void qBauteiltree_typ_IDGetText(db::Field& Sender, QString& Text, bool DisplayText) const;
    void qBLagerCase_IDGetText(db::Field& Sender, QString& Text, bool DisplayText) const;
    void qBLagerKiste_IDGetText(db::Field& Sender, QString& Text, bool DisplayText) const;
    void qBAdrAdr_IDGetText(db::Field& Sender, QString& Text, bool DisplayText) const;
    void qBAdrBauteilLager_IDGetText(db::Field& Sender, QString& Text, bool DisplayText) const;

private:
    db::Dataset& FqRCase;
    db::Dataset& FqRKiste;
    db::Dataset& FqRAdr;
    const ui::IntComboBox* FcboLagerCase = nullptr;
};

// The path of type names from the root down to the type `key`, joined by "/"; empty for 0 or a missing type.
QString TypePath(db::Connection& DB, int key);
// `Bezeichnung` of the lookup row whose `ID` is `key`; empty for 0, a missing row or a closed lookup.
QString NameByKey(db::Dataset& lookup, int key);

} // namespace editing
