#pragma once

#include <QString>

namespace db {
class Dataset;
class Field;
} // namespace db

namespace orders {

// The texts that the order grid, the order page's fields and the print-out show for the order's keys and
// state. One query per key text and nothing cached: a renamed record shows its new name at the next paint.
class OrderDisplayTexts
{
public:
    // Hooks the handlers onto the fields of qBestell; the fields must be declared already.
    static void install(db::Dataset& qBestell);

    static void qBestellBauteil_IDGetText(db::Field& Sender, QString& Text, bool DisplayText);
    static void qBestellBauteilLager_IDGetText(db::Field& Sender, QString& Text, bool DisplayText);
    static void qBestellBauteilAdr_IDGetText(db::Field& Sender, QString& Text, bool DisplayText);
    // Both suppliers' keys.
    static void qBestellLief1_Adr_IDGetText(db::Field& Sender, QString& Text, bool DisplayText);
    static void qBestellStatusGetText(db::Field& Sender, QString& Text, bool DisplayText);
};

} // namespace orders
