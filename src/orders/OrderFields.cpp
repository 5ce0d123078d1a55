/*
 * Declares the order dataset's fields in one table, with their kinds, captions and widths. It has
 * to run before the display texts are hooked on and the edits are bound, since both look fields up
 * by the names given here.
 */
#include "orders/OrderFields.h"

#include "db/Dataset.h"
#include "recordkit/FieldSpec.h"

namespace orders {

using db::Alignment;
using db::FieldKind;

void declareBestellFields(db::Dataset& qBestell)
{
    // The last true, after the alignment, marks a field read-only; it stands on Status and the
    // five keys. Code that sets one of these must lift the mark for the write, as
    // OrderPage::writeLocked does. Alignment::Left is spelled out on the keys because the mark
    // follows it.
    recordkit::declareFields(
        qBestell, {
                      {"ID", FieldKind::Integer, 0, "", 10, false},
                      {"Bezeichnung", FieldKind::Text, 50, "", 20, true},
                      {"Menge", FieldKind::Integer, 0, "", 7, true},
                      {"Status", FieldKind::Integer, 0, "", 7, true, Alignment::Center, true},
                      {"Bauteil_ID", FieldKind::Integer, 0, "Bauteil", 10, true, Alignment::Left, true},
                      {"BauteilLager_ID", FieldKind::Integer, 0, "Lager/Geh", 10, true, Alignment::Left, true},
                      {"BauteilAdr_ID", FieldKind::Integer, 0, "Adr/Lager/Geh", 10, true, Alignment::Left, true},
                      {"Lief1_Adr_ID", FieldKind::Integer, 0, "Lief1_Adr", 10, true, Alignment::Left, true},
                      {"Lief1_BestellNr", FieldKind::Text, 50, "", 10, true},
                      {"Lief1_EPreis", FieldKind::Float, 0, "", 7, true},
                      {"Lief2_Adr_ID", FieldKind::Integer, 0, "Lief2_Adr", 10, true, Alignment::Left, true},
                      {"Lief2_BestellNr", FieldKind::Text, 50, "", 10, true},
                      {"Lief2_EPreis", FieldKind::Float, 0, "", 7, true},
                      {"AendDatum", FieldKind::DateTime, 0, "", 10, false},
                  });
}

} // namespace orders
