/*
 * Turns a supplier code into texts: its format's name, the identity by which a booked bag is
 * recognised, and single fields.
 */
#include "scan/SupplierCode.h"

#include "scan/Separators.h"

namespace scan {

QString formatText(CodeFormat format)
{
    switch (format) {
    case CodeFormat::Ecia:
        return QStringLiteral("ECIA / ISO 15434");
    case CodeFormat::Lcsc:
        return QStringLiteral("LCSC-QR");
    case CodeFormat::TmeQr:
        return QStringLiteral("TME-QR");
    case CodeFormat::TmeDataMatrix:
        break;
    }
    return QStringLiteral("TME-DataMatrix");
}

QString SupplierCode::identity() const
{
    // Booked bags are found again by this text, so rewording a format name makes an old bag look
    // new.
    QString text = formatText(format);
    for (const CodeField& f : fields)
        text += QChar(GS) + f.key + u':' + f.value;
    return text;
}

QString SupplierCode::field(const QString& key) const
{
    for (const CodeField& f : fields)
        if (f.key == key)
            return f.value;
    return {};
}

} // namespace scan
