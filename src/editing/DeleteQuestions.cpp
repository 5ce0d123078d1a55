/*
 * Builds the German confirmation texts shown before a component or a stock entry is deleted. Both
 * public functions run SELECT COUNT statements through the helpers below and return the finished
 * text; asking the user and deleting are left to the caller. The counts are a snapshot taken when
 * the text is built. Counts of zero add no wording, so a record nothing depends on gets a short
 * question.
 */
#include "editing/DeleteQuestions.h"

#include "db/OwnTables.h"
#include "db/Rows.h"
#include "recordkit/DeletedRecords.h"

#include <QStringList>

namespace editing {

namespace {

int count(db::Connection& DB, const QString& sql, int key)
{
    return db::queryValue(DB, sql, db::keyParam(key)).toInt();
}

// Builds are recorded by the BOM check in tables of its own, which a database that never booked one lacks.
int countBuilds(db::Connection& DB, const QString& sql, int key)
{
    // The table check has to come first, because a query naming a table that does not exist would
    // fail. Without the table the answer is 0, which callers treat as no builds.
    return db::tableExists(DB, QStringLiteral("bom_bau_posten")) ? count(DB, sql, key) : 0;
}

QString counted(int n, const char* one, const char* many)
{
    // Just 1 takes the singular: 1 gives "1 Bestellung", 3 gives "3 Bestellungen".
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

// "a, b und c"
QString listed(const QStringList& items)
{
    // An empty list gives an empty string and a single item comes back unchanged; last() below
    // needs at least one item.
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") + items.last();
}

} // namespace

QString componentDeleteQuestion(db::Connection& DB, int component, const QString& name, int picture)
{
    QStringList going;
    // A count of 0 makes the condition false, so the item is left out instead of reading "0
    // Lagereinträge".
    if (const int n = count(DB, QStringLiteral("SELECT COUNT(*) FROM bauteillager WHERE Bauteil_ID = :id"), component))
        going << counted(n, "Lagereintrag", "Lagereinträge");
    if (const int n = count(DB, QStringLiteral("SELECT COUNT(*) FROM bauteiladr WHERE Bauteil_ID = :id"), component))
        going << counted(n, "Lieferanten-Eintrag", "Lieferanten-Einträge");
    // A key of 0 or less skips the query, and a key whose picture row is gone adds nothing either.
    if (picture > 0 && count(DB, QStringLiteral("SELECT COUNT(*) FROM foto WHERE ID = :id"), picture) > 0)
        going << QStringLiteral("sein Bild");
    QStringList staying;
    // Orders count whatever their Status. The arg() call fills only the bracketed suffix, not the
    // counted text before it.
    if (const int n = count(DB, QStringLiteral("SELECT COUNT(*) FROM bestellen WHERE Bauteil_ID = :id"), component))
        staying << counted(n, "Bestellung", "Bestellungen") +
                       (n == 1 ? QStringLiteral(" (sie zeigt das Bauteil dann als „%1“ und lässt sich nicht mehr "
                                                "einlagern)")
                               : QStringLiteral(" (sie zeigen das Bauteil dann als „%1“ und lassen sich nicht mehr "
                                                "einlagern)"))
                           .arg(recordkit::deletedComponentText());
    // DISTINCT counts a build once even if several of its rows name this component.
    if (const int n = countBuilds(
            DB, QStringLiteral("SELECT COUNT(DISTINCT Bau_ID) FROM bom_bau_posten WHERE Bauteil_ID = :id"), component))
        staying << counted(n, "aufgezeichneter Bau", "aufgezeichnete Bauten");
    // Each sentence fills its own placeholder before being appended, so a "%1" inside the
    // component name is not replaced later.
    QString text = QStringLiteral("Wollen Sie wirklich das Bauteil „%1“ löschen?\n\n").arg(name);
    text += going.isEmpty() ? QStringLiteral("Mit ihm wird sonst nichts gelöscht.")
                            : QStringLiteral("Mit ihm werden gelöscht: %1.").arg(listed(going));
    if (!staying.isEmpty())
        text += QStringLiteral("\nEs bleiben erhalten: %1.").arg(listed(staying));
    return text;
}

QString stockEntryDeleteQuestion(db::Connection& DB, int stockEntry)
{
    QString text = QStringLiteral("Wollen Sie wirklich den Lagereintrag löschen?");
    // Only builds with Zurueck = 0 count, since the warning concerns taking builds back; that
    // column is in bom_bau, hence the join.
    const int builds =
        countBuilds(DB,
                    QStringLiteral("SELECT COUNT(DISTINCT p.Bau_ID) FROM bom_bau_posten p JOIN bom_bau b "
                                   "ON b.ID = p.Bau_ID WHERE p.BauteilLager_ID = :id AND b.Zurueck = 0"),
                    stockEntry);
    // Verb and pronoun change with the number, so singular and plural are whole sentences; 0 adds
    // neither.
    if (builds == 1)
        text += QStringLiteral("\n\nAus ihm hat 1 aufgezeichneter Bau Teile genommen; dieser Bau lässt sich danach "
                               "nicht mehr zurücknehmen.");
    else if (builds > 1)
        text += QStringLiteral("\n\nAus ihm haben %1 aufgezeichnete Bauten Teile genommen; diese Bauten lassen sich "
                               "danach nicht mehr zurücknehmen.")
                    .arg(builds);
    // Status 0, 1 and 2 are what the text calls open; orders in another status raise no warning.
    const int orders =
        count(DB, QStringLiteral("SELECT COUNT(*) FROM bestellen WHERE BauteilLager_ID = :id AND Status IN (0, 1, 2)"),
              stockEntry);
    if (orders == 1)
        text += QStringLiteral("\n\n1 offene Bestellung soll in ihn eingelagert werden; sie lässt sich danach nicht "
                               "mehr einlagern.");
    else if (orders > 1)
        text += QStringLiteral("\n\n%1 offene Bestellungen sollen in ihn eingelagert werden; sie lassen sich danach "
                               "nicht mehr einlagern.")
                    .arg(orders);
    return text;
}

} // namespace editing
