/*
 * Cuts the parts of a code into identifier and value and sorts the values into the members of a
 * SupplierCode. The code's fields and its supplier must be set before fillFromIdentifiers runs,
 * since it reads both to decide whose number P is. It ends by queueing the lookups, whose order
 * decides which number a component is searched by first.
 */
#include "scan/DataIdentifiers.h"

namespace scan {

namespace {

constexpr int MaxIdentifierDigits = 3;

} // namespace

std::optional<CodeField> identifiedField(const QString& part)
{
    qsizetype digits = 0;
    while (digits < part.size() && digits < MaxIdentifierDigits && part.at(digits) >= u'0' && part.at(digits) <= u'9')
        ++digits;
    // Digits are optional, the capital is not: "1234P" stops after three digits at "4" and gives
    // nothing. The size check has to come first, as a part made of digits alone has no character
    // at that place.
    if (digits >= part.size() || part.at(digits) < u'A' || part.at(digits) > u'Z')
        return std::nullopt;
    return CodeField{part.left(digits + 1), part.mid(digits + 1).trimmed()};
}

bool isKnownIdentifier(const QString& key)
{
    static const QStringList known = [] {
        QStringList keys{QStringLiteral("P"),   QStringLiteral("1P"),  QStringLiteral("30P"), QStringLiteral("K"),
                         QStringLiteral("1K"),  QStringLiteral("10K"), QStringLiteral("11K"), QStringLiteral("4K"),
                         QStringLiteral("14K"), QStringLiteral("Q"),   QStringLiteral("9D"),  QStringLiteral("10D"),
                         QStringLiteral("1T"),  QStringLiteral("4L"),  QStringLiteral("1V")};
        for (int z = 11; z <= 20; ++z)
            keys << QStringLiteral("%1Z").arg(z);
        return keys;
    }();
    return known.contains(key);
}

QStringList splitWhereIdentifierFollows(const QString& text, QChar separator)
{
    QStringList parts;
    for (const QString& piece : text.split(separator)) {
        const auto field = identifiedField(piece);
        // The first piece is kept whatever it holds, so last() below has something to append to.
        // "1PAB]C]Q5" split at "]" becomes "1PAB]C" and "Q5", as C is no known identifier.
        if (parts.isEmpty() || (field && isKnownIdentifier(field->key)))
            parts << piece;
        else
            parts.last() += separator + piece;
    }
    return parts;
}

void fillFromIdentifiers(SupplierCode& code)
{
    const auto value = [&](const char* key) { return code.field(QString::fromLatin1(key)); };
    const QString p = value("P"), p30 = value("30P");
    const bool pIsCustomers = code.supplier == u"Mouser" || !p30.isEmpty();
    code.supplierPart = !p30.isEmpty() ? p30 : pIsCustomers ? QString() : p;
    code.customerPart = pIsCustomers ? p : QString();
    code.mpn = value("1P");
    code.manufacturer = value("1V");
    code.orderNumber = value("K");
    code.salesOrder = !value("1K").isEmpty() ? value("1K") : value("11K");
    code.lot = value("1T");
    code.dateCode = !value("9D").isEmpty() ? value("9D") : value("10D");
    code.country = value("4L");
    // toInt gives 0 for a missing or unreadable value, so 0 stands for no quantity.
    code.quantity = value("Q").toInt();
    if (code.quantity < 0)
        code.quantity = 0;
    using Target = Lookup::Target;
    const auto lookup = [&](Target target, const char* key) {
        if (!value(key).isEmpty())
            code.lookups.push_back({target, QString::fromLatin1(key), value(key)});
    };
    // The distributor's number first; Mouser's P is the customer's, which may be the component's own name.
    lookup(Target::OrderNumber, "30P");
    lookup(Target::OrderNumber, "P");
    lookup(Target::Name, "1P");
    lookup(Target::Name, "P");
    // Comes last, so a part number stored as an order number counts only when the lookups before
    // it gave no single component.
    lookup(Target::OrderNumber, "1P");
}

} // namespace scan
