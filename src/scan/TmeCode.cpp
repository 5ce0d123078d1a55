#include "scan/TmeCode.h"

#include "scan/DataIdentifiers.h"
#include "scan/Separators.h"

#include <QRegularExpression>

namespace scan {

namespace {

constexpr qsizetype MaxStray = 3;

QString cleaned(const QString& scanned)
{
    QString text = withControlSeparators(scanned).trimmed();
    while (!text.isEmpty() && (text.back() == QChar(EOT) || text.back() == QChar(RS)))
        text.chop(1);
    return text.trimmed();
}

// The last value without what TME prints after the fields.
QString withoutTrailer(QString value)
{
    static const QRegularExpression trailer(QStringLiteral(R"((\s+RoHS)?(\s+https?://\S*)?\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    value.remove(trailer);
    return value.trimmed();
}

// Without what a scanner may put before the fields: its symbology identifier ("]d1") or a stray character or
// two that cannot begin an identifier.
QString withoutStrayStart(QString text)
{
    static const QRegularExpression symbologyIdentifier(QStringLiteral("^\\][A-Za-z][0-9]"));
    text.remove(symbologyIdentifier);
    qsizetype stray = 0;
    while (stray < MaxStray && stray < text.size() && !(text.at(stray) >= u'A' && text.at(stray) <= u'Z') &&
           !(text.at(stray) >= u'0' && text.at(stray) <= u'9'))
        ++stray;
    return text.mid(stray);
}

} // namespace

std::optional<SupplierCode> readTmeQrCode(const QString& scanned)
{
    QString text = cleaned(scanned);
    // A character or two a scanner put before the text are no part of it.
    static const QRegularExpression first(QStringLiteral("QTY:|PN:|PO:|CPO:|MFR:|MPN:"));
    const qsizetype start = text.indexOf(first);
    if (start < 0 || start > MaxStray)
        return std::nullopt;
    text.remove(0, start);
    static const QRegularExpression key(QStringLiteral(R"((?:^|\s)(QTY|PN|PO|CPO|MFR|MPN):)"));
    SupplierCode code;
    code.format = CodeFormat::TmeQr;
    code.supplier = QStringLiteral("TME");
    std::vector<QRegularExpressionMatch> keys;
    for (auto matches = key.globalMatch(text); matches.hasNext();)
        keys.push_back(matches.next());
    if (keys.empty() || keys.front().capturedStart(0) > 0)
        return std::nullopt;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const qsizetype from = keys[i].capturedEnd(0);
        const qsizetype to = i + 1 < keys.size() ? keys[i + 1].capturedStart(0) : text.size();
        code.fields.push_back({keys[i].captured(1), withoutTrailer(text.mid(from, to - from))});
    }
    code.supplierPart = code.field(QStringLiteral("PN"));
    code.mpn = code.field(QStringLiteral("MPN"));
    code.manufacturer = code.field(QStringLiteral("MFR"));
    code.orderNumber = code.field(QStringLiteral("PO"));
    code.quantity = std::max(0, code.field(QStringLiteral("QTY")).toInt());
    if (code.field(QStringLiteral("QTY")).isEmpty() || (code.supplierPart.isEmpty() && code.mpn.isEmpty()))
        return std::nullopt;
    using Target = Lookup::Target;
    if (!code.supplierPart.isEmpty())
        code.lookups.push_back({Target::OrderNumber, QStringLiteral("PN"), code.supplierPart});
    if (!code.mpn.isEmpty()) {
        code.lookups.push_back({Target::Name, QStringLiteral("MPN"), code.mpn});
        code.lookups.push_back({Target::OrderNumber, QStringLiteral("MPN"), code.mpn});
    }
    return code;
}

std::optional<SupplierCode> readTmeDataMatrix(const QString& scanned)
{
    QString text = withoutStrayStart(cleaned(scanned));
    text.replace(QChar(GS), u' ');
    SupplierCode code;
    code.format = CodeFormat::TmeDataMatrix;
    code.supplier = QStringLiteral("TME");
    for (const QString& part : splitWhereIdentifierFollows(text.simplified(), u' ')) {
        const auto field = identifiedField(part);
        if (!field || !isKnownIdentifier(field->key))
            return std::nullopt; // a text that is not made of identifiers throughout
        code.fields.push_back(*field);
    }
    // A lone word that happens to start with an identifier is no code: TME's has the part and its quantity.
    if (code.field(QStringLiteral("Q")).isEmpty() ||
        (code.field(QStringLiteral("P")).isEmpty() && code.field(QStringLiteral("1P")).isEmpty()))
        return std::nullopt;
    fillFromIdentifiers(code);
    return code;
}

} // namespace scan
