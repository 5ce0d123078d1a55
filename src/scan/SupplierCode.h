#pragma once

#include <QString>
#include <vector>

namespace scan {

// The kinds of supplier code we read.
enum class CodeFormat
{
    Ecia,         // ECIA / ISO/IEC 15434 format 06: Digi-Key, Mouser, Farnell, TME's newer labels
    Lcsc,         // LCSC's QR text {pbn:…,on:…,pc:…,pm:…,qty:…}
    TmeQr,        // TME's QR text QTY:… PN:… PO:… MFR:… MPN:…
    TmeDataMatrix // TME's older DataMatrix P… 1P… Q… K…
};

QString formatText(CodeFormat format); // "ECIA / ISO 15434", "LCSC-QR", "TME-QR", "TME-DataMatrix"

// One field as the code holds it: its identifier ("30P", "pc", "PN") and its value.
struct CodeField
{
    QString key;
    QString value;
    bool operator==(const CodeField&) const = default;
};

// A value of the code that may find the component: against a supplier entry's BestellNr, or a component's name.
struct Lookup
{
    enum class Target
    {
        OrderNumber,
        Name
    };
    Target target = Target::OrderNumber;
    QString key; // the field it came from
    QString value;
};

// What a supplier's code says about the bag it is on.
struct SupplierCode
{
    CodeFormat format = CodeFormat::Ecia;
    QString supplier;     // "Digi-Key", "Mouser", "LCSC", "TME"; empty when the code does not tell
    QString supplierPart; // the distributor's own part number
    QString customerPart; // the customer's own part number (Mouser's P)
    QString mpn;
    QString manufacturer;
    QString orderNumber; // the customer's order (purchase order) number
    QString salesOrder;  // the distributor's order or invoice number
    QString lot;
    QString dateCode;
    QString country;
    int quantity = 0;              // 0: the code tells none
    std::vector<CodeField> fields; // every field read, in the code's order

    // The values to look the component up by, in the order to try them.
    std::vector<Lookup> lookups;

    // What identifies the bag, whatever separators the scan delivered: the format and the fields read.
    QString identity() const;
    QString field(const QString& key) const; // the first field of that key, "" when there is none
};

} // namespace scan
