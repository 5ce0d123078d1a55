#include "scan/EciaCode.h"

#include "scan/DataIdentifiers.h"
#include "scan/Separators.h"

namespace scan {

namespace {

const QLatin1String Header("[)>");
const QLatin1String Format06("06");

bool endsWithDigiKeyNumber(const QString& value)
{
    return value.endsWith(QLatin1String("-ND"));
}

// The codes do not name their supplier; their fields tell Digi-Key (its own numbers end in "-ND", its labels carry
// pick fields 11Z to 13Z) and Mouser (the line of the order, 14K, without those).
QString supplierOf(const SupplierCode& code)
{
    if (!code.field(QStringLiteral("30P")).isEmpty() || endsWithDigiKeyNumber(code.field(QStringLiteral("P"))) ||
        !code.field(QStringLiteral("11Z")).isEmpty() || !code.field(QStringLiteral("12Z")).isEmpty() ||
        !code.field(QStringLiteral("13Z")).isEmpty())
        return QStringLiteral("Digi-Key");
    if (!code.field(QStringLiteral("14K")).isEmpty())
        return QStringLiteral("Mouser");
    return {};
}

} // namespace

std::optional<SupplierCode> readEciaCode(const QString& scanned)
{
    QString text = withControlSeparators(scanned);
    const qsizetype header = text.indexOf(Header);
    if (header < 0)
        return std::nullopt;
    text.remove(0, header + Header.size());
    bool caretRecords = false; // "^" stands for RS
    bool headerRecord = true;
    if (text.startsWith(QChar(RS))) {
        text.remove(0, 1);
    } else if (text.startsWith(u'^')) {
        text.remove(0, 1);
        caretRecords = true;
    } else {
        headerRecord = false;
    }
    if (!text.startsWith(Format06))
        return std::nullopt;
    text.remove(0, Format06.size());
    if (text.isEmpty() || (text.front() != QChar(GS) && text.front() != u']'))
        return std::nullopt;
    const bool bracketFields = text.front() == u']';
    text.remove(0, 1);
    const auto isEnd = [&](QChar c) {
        return c == QChar(EOT) || c == QChar(RS) || (c == u'^' && (caretRecords || !headerRecord));
    };
    while (!text.isEmpty() && isEnd(text.back()))
        text.chop(1);
    if (const qsizetype end = text.indexOf(QChar(RS)); end >= 0) // a record of another format after ours
        text.truncate(end);
    const QStringList parts = bracketFields ? splitWhereIdentifierFollows(text, u']') : text.split(QChar(GS));
    SupplierCode code;
    code.format = CodeFormat::Ecia;
    for (const QString& part : parts)
        if (const auto field = identifiedField(part))
            code.fields.push_back(*field);
    if (code.fields.empty())
        return std::nullopt;
    code.supplier = supplierOf(code);
    fillFromIdentifiers(code);
    return code;
}

} // namespace scan
