#include "reports/CellTexts.h"

#include "db/Field.h"

namespace reports {

QString CellTexts::text(std::size_t column, const db::Field& field)
{
    if (!field.onGetText)
        return field.displayText();
    // Null and the empty text may read differently; every value but null gets a prefix.
    const QString key = field.isNull() ? QString() : QLatin1Char('=') + field.asString();
    QHash<QString, QString>& memo = FMemo[column];
    const auto found = memo.constFind(key);
    return found != memo.cend() ? *found : *memo.insert(key, field.displayText());
}

} // namespace reports
