/*
 * Hides typed passwords in a text by cutting it at the first keyword that introduces one.
 */
#include "debug/SecretMask.h"

#include <QRegularExpression>

namespace debug {

QString maskPasswords(const QString& text)
{
    static const QRegularExpression keyword(QStringLiteral(R"(\bIDENTIFIED\s+BY\s*|\bPASSWORD\s*\(\s*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = keyword.match(text);
    if (!match.hasMatch())
        return text;
    // The match includes the blanks after the keyword: "IDENTIFIED BY 'abc' x" becomes "IDENTIFIED
    // BY ***".
    return text.left(match.capturedEnd()) + QStringLiteral("***");
}

} // namespace debug
