/*
 * Collects lines into statements, keeping the closing ";" and the line breaks inside.
 */
#include "db/SqlScript.h"

namespace db {

QStringList sqlScriptStatements(const QString& script)
{
    QStringList statements;
    QString current;
    for (const QString& line : script.split(u'\n')) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current += line + u'\n';
        // Only the line's end counts: a ";" further left splits nothing, while blanks or a
        // carriage return may follow the last one.
        if (line.trimmed().endsWith(u';')) {
            statements << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) // a last statement without its ";"
        statements << current.trimmed();
    return statements;
}

} // namespace db
