/*
 * Declares the fields of the address, case and box datasets in code, one function per dataset,
 * each handing a fixed list to declareFields. Field names must match the columns the dataset
 * delivers, and other code finds the fields by these names. ID and Bezeichnung occur in all three
 * lists; they are the pair NameByKey needs to turn a key into a name. The case list also gets
 * display settings once its fields exist.
 */
#include "editing/ReferenceFields.h"

#include "db/Dataset.h"
#include "editing/YesNoText.h"
#include "recordkit/FieldSpec.h"

namespace editing {

using db::Alignment;
using db::FieldKind;
using recordkit::declareFields;

void declareAdrFields(db::Dataset& qAdr)
{
    // The third value is nonzero just for Text fields. PLZ is Text rather than Integer, so a code
    // such as 01067 keeps its leading zero. The picture key is spelled foto_ID here but Foto_ID in
    // the other two lists.
    declareFields(qAdr, {
                            {"ID", FieldKind::Integer, 0, "", 10, false},
                            {"foto_ID", FieldKind::Integer, 0, "", 10, false},
                            {"Bezeichnung", FieldKind::Text, 50, "", 30, true},
                            {"Firma", FieldKind::Text, 50, "", 15, true},
                            {"Strasse", FieldKind::Text, 50, "", 10, true},
                            {"PLZ", FieldKind::Text, 15, "", 5, true},
                            {"Ort", FieldKind::Text, 50, "", 5, true},
                            {"Name", FieldKind::Text, 50, "", 5, true},
                            {"Telefon", FieldKind::Text, 50, "", 5, true},
                            {"Mobil", FieldKind::Text, 50, "", 5, false},
                            {"Fax", FieldKind::Text, 50, "", 5, false},
                            {"EMail", FieldKind::Text, 50, "", 5, false},
                            {"Internet", FieldKind::Text, 50, "", 5, true},
                            {"UsSTID", FieldKind::Text, 25, "", 5, false},
                            {"Bemerkung", FieldKind::Memo, 0, "", 5, false},
                            {"AendDatum", FieldKind::DateTime, 0, "", 8, false},
                            {"KundNr", FieldKind::Text, 30, "", 10, true},
                        });
}

void declareCaseFields(db::Dataset& qCase)
{
    // A dataset that already has fields is left as it is, so a repeated call neither declares them
    // twice nor resets the display settings made below.
    if (qCase.fieldCount() > 0)
        return;
    declareFields(qCase, {
                             {"ID", FieldKind::Integer, 0, "", 10, false},
                             {"Foto_ID", FieldKind::Integer, 0, "", 10, false},
                             {"Bezeichnung", FieldKind::Text, 50, "", 30, true},
                             {"Pins", FieldKind::Integer, 0, "", 10, true, Alignment::Center},
                             {"Raster", FieldKind::Float, 0, "", 8, true, Alignment::Center},
                             {"SMD", FieldKind::Integer, 0, "", 8, true, Alignment::Center},
                             {"Text", FieldKind::Text, 100, "", 30, true},
                             {"AendDatum", FieldKind::DateTime, 0, "", 10, false},
                         });
    // Has to follow declareFields, as the field must exist before it can be looked up by name. The
    // pattern asks for two decimals, so 2.5 reads 2.50.
    qCase.fieldByName(QStringLiteral("Raster")).displayFormat = QStringLiteral("0.00");
    // SMD stays an Integer in the dataset; code reading its value still gets the number, not the
    // yes/no wording.
    showAsYesNo(qCase.fieldByName(QStringLiteral("SMD")));
}

void declareKisteFields(db::Dataset& qKiste)
{
    // Bezeichnung is declared with 100 here against 50 in the address and case lists, so a name
    // that fits a box may be too long there. The three numbers are centred, while rows without a
    // seventh value keep the default alignment.
    declareFields(qKiste, {
                              {"ID", FieldKind::Integer, 0, "", 10, false},
                              {"Foto_ID", FieldKind::Integer, 0, "", 10, false},
                              {"Bezeichnung", FieldKind::Text, 100, "", 30, true},
                              {"Lagerort", FieldKind::Text, 100, "", 20, true},
                              {"Nummer", FieldKind::Integer, 0, "", 8, true, Alignment::Center},
                              {"PosX", FieldKind::Integer, 0, "", 8, true, Alignment::Center},
                              {"PosY", FieldKind::Integer, 0, "", 8, true, Alignment::Center},
                              {"Groesse", FieldKind::Text, 100, "", 15, true},
                              {"AendDatum", FieldKind::DateTime, 0, "", 10, false},
                          });
}

} // namespace editing
