/*
 * Splits a filter at its first '=', resolves the name to a field index and unquotes the value;
 * matching rows is left to the caller.
 */
#include "db/FilterExpression.h"

#include "db/Dataset.h"
#include "db/Error.h"

namespace db {

FilterExpression FilterExpression::parse(const QString& expression, const Dataset& dataset)
{
    const qsizetype equals = expression.indexOf(u'=');
    const QString name = expression.left(equals).trimmed();
    // Without an '=', left(-1) returns the whole text, so the position is tested too.
    bool nameOk = equals > 0 && !name.isEmpty();
    for (QChar c : name)
        nameOk = nameOk && (c.isLetterOrNumber() || c == u'_');
    if (!nameOk)
        throw Error(QStringLiteral("Invalid filter expression: %1").arg(expression));
    Field* field = dataset.findField(name);
    if (!field)
        throw Error(QStringLiteral("Filter expression %1: field %2 not found").arg(expression, name));

    QString value = expression.mid(equals + 1).trimmed();
    // 'it''s' becomes it's. The size test stops a lone quote from serving as both ends; unquoted
    // blanks are refused, so "A=1 AND B=2" throws.
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        value = value.mid(1, value.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    else if (value.contains(u'\'') || value.contains(u' '))
        throw Error(QStringLiteral("Invalid filter expression: %1").arg(expression));
    return {field->index(), value};
}

} // namespace db
