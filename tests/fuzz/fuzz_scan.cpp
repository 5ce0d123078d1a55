#include "FuzzFile.h"

#include "scan/Scan.h"
#include "scan/Separators.h"

namespace {

// What the separators' look-alikes become: a scan read from them reads as one read from the control characters.
QString withLookAlikes(QString text)
{
    text.replace(QChar(scan::GS), QStringLiteral("␝"));
    text.replace(QChar(scan::RS), QStringLiteral("␞"));
    text.replace(QChar(scan::EOT), QStringLiteral("␄"));
    return text;
}

} // namespace

// Any scanned text: read without a fault into one kind; a supplier code has fields with identifiers and no negative
// quantity, offers only lookups of values it read, and reads the same when its separators come as look-alikes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const scan::Scan read = scan::readScan(text);
    if (read.kind == scan::Scan::Kind::Own && read.own.id < 1)
        fuzz::fail("an own code with a key below 1");
    if (read.kind != scan::Scan::Kind::Supplier)
        return 0;
    const scan::SupplierCode& code = read.supplier;
    if (code.quantity < 0)
        fuzz::fail("a negative quantity");
    if (code.fields.empty())
        fuzz::fail("a supplier code without fields");
    for (const scan::CodeField& field : code.fields)
        if (field.key.isEmpty())
            fuzz::fail("a field without its identifier");
    for (const scan::Lookup& lookup : code.lookups)
        if (lookup.value.isEmpty() || code.field(lookup.key) != lookup.value)
            fuzz::fail("a lookup of a value the code does not hold");
    const scan::Scan again = scan::readScan(withLookAlikes(read.text));
    if (again.kind != read.kind || again.supplier.identity() != code.identity())
        fuzz::fail("the look-alikes of the separators read otherwise");
    return 0;
}
