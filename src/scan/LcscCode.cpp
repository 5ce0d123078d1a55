/*
 * Reads a comma-separated text of keys and values by finding the known keys and taking what stands
 * between two of them as the value. The fields are then copied into the SupplierCode's members,
 * and the lookups are queued with the supplier's number ahead of the manufacturer's.
 */
#include "scan/LcscCode.h"

#include "scan/Separators.h"

#include <QRegularExpression>

namespace scan {

std::optional<SupplierCode> readLcscCode(const QString& scanned)
{
    QString text = withControlSeparators(scanned).trimmed();
    while (!text.isEmpty() && (text.back() == QChar(EOT) || text.back() == QChar(RS)))
        text.chop(1);
    const qsizetype open = text.indexOf(u'{');
    if (open < 0)
        return std::nullopt;
    text.remove(0, open + 1);
    if (text.endsWith(u'}'))
        text.chop(1);
    static const QRegularExpression key(QStringLiteral("(?:^|,)(pbn|on|pc|pm|qty|mc|cc|pdi|hp|wc):"));
    SupplierCode code;
    code.format = CodeFormat::Lcsc;
    code.supplier = QStringLiteral("LCSC");
    QRegularExpressionMatch previous;
    // Runs one round more than there are keys, as a value can be stored only once the next key or
    // the end is known. "pc:C17414,qty:100" stores nothing in round one, pc with "C17414" in round
    // two and qty with "100" in round three.
    for (auto matches = key.globalMatch(text);;) {
        const bool more = matches.hasNext();
        const QRegularExpressionMatch next = more ? matches.next() : QRegularExpressionMatch();
        if (previous.hasMatch()) {
            const qsizetype from = previous.capturedEnd(0);
            const qsizetype to = more ? next.capturedStart(0) : text.size();
            code.fields.push_back({previous.captured(1), text.mid(from, to - from).trimmed()});
        } else if (!more || next.capturedStart(0) != 0) {
            return std::nullopt; // the text does not begin with a key: not LCSC's
        }
        if (!more)
            break;
        previous = next;
    }
    code.supplierPart = code.field(QStringLiteral("pc"));
    code.mpn = code.field(QStringLiteral("pm"));
    code.orderNumber = code.field(QStringLiteral("on"));
    code.lot = code.field(QStringLiteral("pbn"));
    code.quantity = std::max(0, code.field(QStringLiteral("qty")).toInt());
    // Without either number there is nothing to find a component by, so the text is refused even
    // though its keys fit.
    if (code.supplierPart.isEmpty() && code.mpn.isEmpty())
        return std::nullopt;
    using Target = Lookup::Target;
    if (!code.supplierPart.isEmpty())
        code.lookups.push_back({Target::OrderNumber, QStringLiteral("pc"), code.supplierPart});
    if (!code.mpn.isEmpty()) {
        code.lookups.push_back({Target::Name, QStringLiteral("pm"), code.mpn});
        code.lookups.push_back({Target::OrderNumber, QStringLiteral("pm"), code.mpn});
    }
    return code;
}

} // namespace scan
