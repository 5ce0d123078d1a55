/*
 * Declares the fields of the four datasets behind the component page: components, stock entries,
 * supplier entries and pictures. Each function passes one table of field descriptions to
 * recordkit::declareFields, and the order of the rows is the order of the fields. The names are
 * the database columns that the page and its queries use, so a changed name has to change there
 * too.
 */
#include "editing/ComponentFields.h"

#include "db/Dataset.h"
#include "recordkit/FieldSpec.h"

namespace editing {

namespace {
using db::Alignment;
using db::FieldKind;
} // namespace

void declareBauteilFields(db::Dataset& qBauteil)
{
    // Each row gives name, kind, text length, label, width and visibility, then the alignment
    // where it is stated. "Bezeichnung" is thus a text of up to 50 characters, 25 wide and
    // visible; the length is 0 for kinds other than text.
    recordkit::declareFields(qBauteil,
                             {
                                 {"ID", FieldKind::Integer, 0, "", 10, false},
                                 {"Foto_ID", FieldKind::Integer, 0, "", 10, false},
                                 // Chosen in the type dialog only; its text is the type path.
                                 {"tree_typ_ID", FieldKind::Integer, 0, "Typ", 20, true, Alignment::Left, true},
                                 {"Bezeichnung", FieldKind::Text, 50, "", 25, true},
                                 {"Beschreibung", FieldKind::Memo, 0, "", 10, false},
                                 {"Handbuch", FieldKind::Text, 250, "", 50, true},
                                 {"Library", FieldKind::Text, 70, "", 20, false},
                                 {"AendDatum", FieldKind::DateTime, 0, "", 10, false},
                             });
}

void declareBLagerFields(db::Dataset& qBLager)
{
    // Case_ID and Kiste_ID hold keys but are shown under "Gehäuse" and "Kiste". They are aligned
    // left as text is, because the page installs display texts for this dataset, while the real
    // number "Menge" is centred. ID and Bauteil_ID stay hidden, yet must be declared: the page
    // reads Bauteil_ID to learn whose stock entries are loaded.
    recordkit::declareFields(qBLager, {
                                          {"ID", FieldKind::Integer, 0, "", 10, false},
                                          {"Bauteil_ID", FieldKind::Integer, 0, "", 10, false},
                                          {"Bezeichnung", FieldKind::Text, 40, "", 20, true},
                                          {"Case_ID", FieldKind::Integer, 0, "Gehäuse", 10, true, Alignment::Left},
                                          {"Kiste_ID", FieldKind::Integer, 0, "Kiste", 10, true, Alignment::Left},
                                          {"Menge", FieldKind::Integer, 0, "", 10, true, Alignment::Center},
                                          {"Lagernr", FieldKind::Text, 40, "", 40, true},
                                          {"SMD", FieldKind::Integer, 0, "", 10, true, Alignment::Center},
                                          {"SMD_Text", FieldKind::Text, 50, "", 5, false},
                                          {"Bemerkung", FieldKind::Text, 100, "", 30, true},
                                          {"Library", FieldKind::Text, 70, "", 20, false},
                                          {"AendDatum", FieldKind::DateTime, 0, "", 10, false},
                                      });
}

void declareBAdrFields(db::Dataset& qBAdr)
{
    // A supplier entry refers to three other records: the component, the address and, through
    // BauteilLager_ID, one stock entry. This is why the component's deletion removes supplier
    // entries before stock entries.
    recordkit::declareFields(qBAdr,
                             {
                                 {"ID", FieldKind::Integer, 0, "", 10, false},
                                 {"Bauteil_ID", FieldKind::Integer, 0, "", 10, false},
                                 {"Adr_ID", FieldKind::Integer, 0, "Adresse", 15, true, Alignment::Left},
                                 {"BauteilLager_ID", FieldKind::Integer, 0, "Lager/Gehäuse", 25, true, Alignment::Left},
                                 {"BestellNr", FieldKind::Text, 50, "Bestell-Nr", 20, true},
                                 {"Bemerkung", FieldKind::Text, 100, "", 30, true},
                                 {"AendDatum", FieldKind::DateTime, 0, "", 10, false},
                             });
}

void declareFotoFields(db::Dataset& qFoto)
{
    // "Bild" holds the picture itself as a blob and is hidden. Components and packages point to a
    // row here by their Foto_ID; the row has no key pointing back.
    recordkit::declareFields(qFoto, {
                                        {"ID", FieldKind::Integer, 0, "", 10, false},
                                        {"Bezeichnung", FieldKind::Text, 80, "", 80, true},
                                        {"Tabelle", FieldKind::Text, 30, "", 30, true},
                                        {"BildTyp", FieldKind::Text, 10, "", 10, true},
                                        {"Bild", FieldKind::Blob, 0, "", 10, false},
                                        {"AendDatum", FieldKind::DateTime, 0, "", 10, false},
                                    });
}

} // namespace editing
