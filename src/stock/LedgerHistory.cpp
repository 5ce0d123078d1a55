/*
 * Builds the query for a view of the stock ledger and looks up the keys its filter needs. A name
 * the user gives is turned into a key by componentNamed or boxNamed, and historyQuery then returns
 * the SQL text and appends the matching values to the caller's parameters. Both have to be passed
 * on together.
 */
#include "stock/LedgerHistory.h"

#include "db/Rows.h"

namespace stock {

QStringList historyColumns()
{
    return {QStringLiteral("ID"),
            QStringLiteral("Zeit"),
            QStringLiteral("Bauteil"),
            QStringLiteral("Kiste"),
            QStringLiteral("Gehaeuse"),
            QStringLiteral("Art"),
            QStringLiteral("Menge_alt"),
            QStringLiteral("Menge_neu"),
            QStringLiteral("Beleg"),
            QStringLiteral("Grund"),
            QStringLiteral("Arbeitsplatz"),
            QStringLiteral("Benutzer"),
            QStringLiteral("BauteilLager_ID"),
            QStringLiteral("Bauteil_ID"),
            QStringLiteral("Kiste_ID"),
            QStringLiteral("Storno_ID")};
}

// Only the parts of the filter that are set add a condition. A box with key 3 and a limit of 100
// gives "WHERE Kiste_ID = :kiste ORDER BY ID DESC LIMIT 100", with "kiste" bound to 3.
QString historyQuery(const HistoryFilter& filter, db::Params& params)
{
    QStringList conditions;
    // Adds the condition and its value in one step, so a placeholder cannot end up without its
    // parameter.
    const auto add = [&](const QString& condition, const QString& name, const QVariant& value) {
        conditions << condition;
        params.emplace_back(name, value);
    };
    if (filter.component)
        add(QStringLiteral("Bauteil_ID = :bauteil"), QStringLiteral("bauteil"), filter.component);
    if (filter.box)
        add(QStringLiteral("Kiste_ID = :kiste"), QStringLiteral("kiste"), filter.box);
    if (!filter.kind.isEmpty())
        add(QStringLiteral("Art = :art"), QStringLiteral("art"), filter.kind);
    if (!filter.workstation.isEmpty())
        add(QStringLiteral("Arbeitsplatz = :platz"), QStringLiteral("platz"), filter.workstation);
    if (filter.from.isValid())
        add(QStringLiteral("Zeit >= :von"), QStringLiteral("von"), filter.from);
    if (filter.to.isValid())
        add(QStringLiteral("Zeit <= :bis"), QStringLiteral("bis"), filter.to);
    QString sql = QStringLiteral("SELECT %1 FROM lagerbuch").arg(historyColumns().join(QStringLiteral(", ")));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Ordered by key and not by time: several rows can share one second, and the database's local
    // time can be set back.
    sql += QStringLiteral(" ORDER BY ID DESC");
    if (filter.limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(filter.limit);
    return sql;
}

// Names may occur more than once; the order puts the lowest key first.
int componentNamed(db::Connection& DB, const QString& name)
{
    return db::queryValue(DB, QStringLiteral("SELECT ID FROM bauteil WHERE Bezeichnung = :n ORDER BY ID"),
                          {{QStringLiteral("n"), name}})
        .toInt();
}

int boxNamed(db::Connection& DB, const QString& name)
{
    return db::queryValue(DB, QStringLiteral("SELECT ID FROM kiste WHERE Bezeichnung = :n ORDER BY ID"),
                          {{QStringLiteral("n"), name}})
        .toInt();
}

} // namespace stock
