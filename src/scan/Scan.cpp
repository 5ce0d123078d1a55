/*
 * Sorts a scanned text into own code, supplier code or unknown by offering it to one parser after
 * another, and lists a supplier code's fields for display. The separators are normalised up front,
 * so the own-code parser sees control characters too.
 */
#include "scan/Scan.h"

#include "scan/EciaCode.h"
#include "scan/LcscCode.h"
#include "scan/Separators.h"
#include "scan/TmeCode.h"

namespace scan {

Scan readScan(const QString& scanned)
{
    Scan scan;
    scan.text = withControlSeparators(scanned);
    if (const auto own = labels::OwnCode::parse(scan.text)) {
        scan.kind = Scan::Kind::Own;
        scan.own = *own;
        return scan;
    }
    using Reader = std::optional<SupplierCode> (*)(const QString&);
    // The first reader that accepts the text wins, so the order counts wherever a text would suit
    // two formats.
    for (const Reader read :
         {Reader(readEciaCode), Reader(readLcscCode), Reader(readTmeQrCode), Reader(readTmeDataMatrix)}) {
        if (auto code = read(scan.text)) {
            scan.kind = Scan::Kind::Supplier;
            scan.supplier = std::move(*code);
            return scan;
        }
    }
    // Kind is still Unknown here; the text stays filled so that it can be shown and searched for.
    return scan;
}

QStringList describedFields(const SupplierCode& code)
{
    const std::pair<const char*, QString> lines[] = {
        {"Format", formatText(code.format)},
        {"Lieferant", code.supplier.isEmpty() ? QStringLiteral("nicht erkennbar") : code.supplier},
        {"Lieferanten-Teilenummer", code.supplierPart},
        {"Kunden-Teilenummer", code.customerPart},
        {"Herstellerteilenummer", code.mpn},
        {"Hersteller", code.manufacturer},
        {"Menge", code.quantity > 0 ? QString::number(code.quantity) : QString()},
        {"Bestellnummer", code.orderNumber},
        {"Auftrag", code.salesOrder},
        {"Los", code.lot},
        {"Datumscode", code.dateCode},
        {"Ursprungsland", code.country},
    };
    QStringList described;
    // Empty values give no line, which is why a quantity of 0 was turned into an empty text above.
    for (const auto& [name, value] : lines)
        if (!value.isEmpty())
            described << QString::fromUtf8(name) + QStringLiteral(": ") + value;
    return described;
}

} // namespace scan
