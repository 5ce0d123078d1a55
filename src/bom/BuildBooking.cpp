/*
 * Turns a checked BOM into stock withdrawals, books them as one recorded build and can take that
 * build back. planBuild proposes how to spread the need over the stock entries; buildRefusals
 * judges a set of withdrawals; bookBuild repeats that judgement inside the transaction against the
 * current stock before it writes. A build leaves one row in bom_bau and one in bom_bau_posten per
 * withdrawal above zero, and undoBuild works from those rows. A db::Error thrown midway must roll
 * the transaction back, as earlier steps have already written.
 */
#include "bom/BuildBooking.h"

#include "bom/BomCheck.h"
#include "bom/BomTables.h"
#include "core/Clock.h"
#include "db/CheckedCommit.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/KeyTable.h"
#include "db/Rows.h"
#include "stock/StockChange.h"

#include <QHash>
#include <QSet>

namespace bom {

namespace {

// Entries at or below zero are left out, so a negative entry does not lower the sum of the others.
// COALESCE turns the NULL sum of no rows into 0.
const QString StockOfComponent =
    QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM bauteillager WHERE Bauteil_ID = :c AND Menge > 0");
const QString BuildsShown = QStringLiteral("in der Liste „Bauten:“ auf der Seite Stückliste");
// What a build took, with the component's name as it is now (a deleted component has none).
const QString TakenByBuild =
    QStringLiteral("SELECT p.BauteilLager_ID, p.Bauteil_ID, p.Menge, b.Bezeichnung FROM bom_bau_posten p "
                   "LEFT JOIN bauteil b ON b.ID = p.Bauteil_ID WHERE p.Bau_ID = :id ORDER BY p.ID");

// What the boards need of one component, and what the withdrawals take of it.
struct Need
{
    QString name;
    qint64 quantity = 0;
    qint64 taken = 0;
};

// Shows five references at most: seven resistors R1 to R7 of 10k at position 3 give "Pos. 3
// (R1,R2,R3,R4,R5,… 10k)".
QString lineLabel(const CheckLine& line)
{
    constexpr int Shown = 5;
    QString references = line.bom.references.mid(0, Shown).join(u',');
    if (line.bom.references.size() > Shown)
        references += QStringLiteral(",…");
    return QStringLiteral("Pos. %1 (%2)")
        .arg(line.position)
        .arg(QStringList({references, line.bom.value}).join(u' ').trimmed());
}

} // namespace

// Collects the objections instead of stopping at the first; an empty list means the build may be
// booked. The caller decides through inStock where the stock figures come from.
QStringList buildRefusals(const BomCheck& check, const std::vector<Withdrawal>& withdrawals,
                          const std::function<qint64(int component)>& inStock)
{
    QStringList refusals;
    if (check.boards() < 1)
        refusals << QStringLiteral("keine Platine");
    // Keeps the components in BOM order for the messages, as a QHash has no order of its own.
    std::vector<int> order;
    QHash<int, Need> needs;
    for (const CheckLine& line : check.lines()) {
        if (!line.counted())
            continue;
        // Only the first counted line of a component sets its need; later ones are skipped, so
        // perBoard must already cover all lines of that component.
        const int component = line.match.component;
        if (!component)
            refusals << QStringLiteral("%1: %2").arg(lineLabel(line), statusText(line.status));
        else if (!needs.contains(component)) {
            order.push_back(component);
            // Widened before multiplying: 50000 per board times 50000 boards is 2500000000, too
            // much for a 32-bit int.
            needs.insert(component, {line.componentName, qint64(line.perBoard) * check.boards()});
        }
    }
    for (const Withdrawal& w : withdrawals) {
        if (w.quantity < 0)
            refusals << QStringLiteral("%1: Entnahme %2 ist kleiner als 0").arg(w.componentName).arg(w.quantity);
        if (const auto need = needs.find(w.component); need != needs.end())
            need->taken += w.quantity;
        else if (w.quantity != 0)
            refusals << QStringLiteral("%1: steht nicht in der Stückliste").arg(w.componentName);
    }
    for (const int component : order) {
        const Need& need = needs[component];
        // With 3 per board and 10 boards, 30 are needed: a stock of 25 is refused as short; with
        // 40 in stock, withdrawals of 20 and 5 are refused because they total 25. Taking more than
        // needed is refused too.
        if (const qint64 stock = inStock(component); stock < need.quantity)
            refusals << QStringLiteral("%1: %2 gebraucht, %3 im Lager").arg(need.name).arg(need.quantity).arg(stock);
        else if (need.taken != need.quantity)
            refusals << QStringLiteral("%1: %2 gebraucht, Entnahmen zusammen %3")
                            .arg(need.name)
                            .arg(need.quantity)
                            .arg(need.taken);
    }
    return refusals;
}

QString refusalMessage(int boards, const QStringList& refusals)
{
    return QStringLiteral("Nicht gebucht, für %1 Platine(n) fehlt etwas:\n").arg(boards) + refusals.join(u'\n');
}

// Draws on the stock entries in the order of places, once per component. A component without
// places gets no withdrawal and is left for buildRefusals to report.
std::vector<Withdrawal> planBuild(const BomCheck& check)
{
    std::vector<Withdrawal> plan;
    QSet<int> done;
    for (const CheckLine& line : check.lines()) {
        const int component = line.match.component;
        if (!line.counted() || !component || done.contains(component) || line.places.empty())
            continue;
        done.insert(component);
        int left = line.perBoard * check.boards();
        for (std::size_t i = 0; i < line.places.size(); ++i) {
            const StockPlace& place = line.places[i];
            const bool last = i + 1 == line.places.size();
            // The last entry takes all that is left, even beyond its stock, so the plan adds up to
            // the need: 30 from entries of 12, 10 and 5 gives 12, 10 and 8. In earlier entries a
            // negative quantity counts as 0.
            const int take = last ? left : std::min(left, std::max(0, place.quantity));
            plan.push_back({component, line.componentName, place.stockEntry, place.box, take, place.quantity});
            left -= take;
        }
    }
    return plan;
}

namespace {

QString buildReference(int build)
{
    return QStringLiteral("Bau %1").arg(build);
}

int bookBuildOnce(db::Connection& DB, const BomCheck& check, const QString& board,
                  const std::vector<Withdrawal>& withdrawals)
{
    // Against the stock of this moment, not of the check: another workstation may have taken parts since.
    const QStringList refusals = buildRefusals(check, withdrawals, [&DB](int component) {
        return queryRows(DB, StockOfComponent, {{QStringLiteral("c"), component}}).front()[0].toLongLong();
    });
    if (!refusals.isEmpty())
        throw db::Error(refusalMessage(check.boards(), refusals));
    // One time for the build and its items. The file name keeps its last 250 characters, as the
    // end of a path tells more than its start.
    const QDateTime now = core::Clock::now();
    // The build is recorded first: its key names it in the ledger rows of what it takes.
    const int build = int(db::insertRow(DB, QStringLiteral("bom_bau"),
                                        {{QStringLiteral("Platine"), board.left(100)},
                                         {QStringLiteral("Datei"), check.file().fileName.right(250)},
                                         {QStringLiteral("Anzahl"), check.boards()},
                                         {QStringLiteral("Zurueck"), 0},
                                         {QStringLiteral("AendDatum"), now}}));
    // The check above compares sums per component, but each entry must hold its own share: with
    // entries of 20 and 10, withdrawals of 15 and 15 pass the sum and are stopped here.
    for (const Withdrawal& w : withdrawals)
        if (w.quantity > 0 &&
            !stock::addQuantity(DB,
                                {w.stockEntry, w.component, -w.quantity, stock::Kind::Bau, buildReference(build), {}}))
            throw db::Error(QStringLiteral("Nicht gebucht: %1 hat in %2 keine %3 Stück mehr")
                                .arg(w.componentName, w.box.isEmpty() ? QStringLiteral("seinem Lagereintrag") : w.box)
                                .arg(w.quantity));
    // Quantities of 0 leave no row, so an undo finds only what was really taken.
    for (const Withdrawal& w : withdrawals)
        if (w.quantity > 0)
            db::insertRow(DB, QStringLiteral("bom_bau_posten"),
                          {{QStringLiteral("Bau_ID"), build},
                           {QStringLiteral("Bauteil_ID"), w.component},
                           {QStringLiteral("BauteilLager_ID"), w.stockEntry},
                           {QStringLiteral("Menge"), w.quantity},
                           {QStringLiteral("AendDatum"), now}});
    return build;
}

// Back into the stock entry it came from, only while that entry still belongs to the component: a stock entry deleted
// since (or its key given to another component's entry) gets nothing, and the undo is refused as a whole.
void putBack(db::Connection& DB, int build, const db::Row& taken)
{
    const int stockEntry = taken[0].toInt();
    const int component = taken[1].toInt();
    const int quantity = taken[2].toInt();
    if (stock::addQuantity(DB, {stockEntry, component, quantity, stock::Kind::BauZurueck, buildReference(build), {}}))
        return;
    // The name is NULL once the component is deleted; its key then stands in.
    const QString name = taken[3].isNull() ? QStringLiteral("Bauteil %1").arg(component) : taken[3].toString();
    throw db::Error(QStringLiteral("Bau %1 nicht zurückgenommen: %2 Stück %3 gehören in den Lagereintrag %4, den es "
                                   "für dieses Bauteil nicht mehr gibt. Nichts wurde geändert.")
                        .arg(build)
                        .arg(quantity)
                        .arg(name)
                        .arg(stockEntry));
}

} // namespace

int bookBuild(db::Connection& DB, const BomCheck& check, const QString& board,
              const std::vector<Withdrawal>& withdrawals)
{
    ensureBomTables(DB);
    stock::ensureLedger(DB);
    // Set anew by each run, so after a repeat it holds the key of the booking that was kept, not
    // of one rolled back.
    int build = 0;
    // A deadlock or a cluster's conflict rolls the whole booking back: it is run again from the start.
    db::runCheckedTransaction(
        DB, {QStringLiteral("der Bau von %1 Platine(n) „%2“").arg(check.boards()).arg(board), BuildsShown},
        [&] { build = bookBuildOnce(DB, check, board, withdrawals); });
    return build;
}

std::vector<RecordedBuild> recordedBuilds(db::Connection& DB)
{
    std::vector<RecordedBuild> builds;
    // Listing builds creates nothing: without the table there are none yet.
    if (!tableExists(DB, QStringLiteral("bom_bau")))
        return builds;
    forEachRow(DB,
               QStringLiteral("SELECT ID, Platine, Datei, Anzahl, Zurueck, AendDatum FROM bom_bau ORDER BY ID DESC"),
               {}, [&](const db::Row& row) {
                   builds.push_back({row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toInt(),
                                     row[4].toInt() != 0, row[5].toDateTime()});
               });
    return builds;
}

void undoBuild(db::Connection& DB, int build)
{
    stock::ensureLedger(DB);
    db::runCheckedTransaction(DB, {QStringLiteral("die Rücknahme des Baus %1").arg(build), BuildsShown}, [&] {
        // Marked first, and only while not undone: a second undo, here or on another workstation, changes nothing.
        // The date stays the build's: the list of builds says when the boards were built.
        if (DB.exec(QStringLiteral("UPDATE bom_bau SET Zurueck = 1 WHERE ID = :id AND Zurueck = 0"),
                    {{QStringLiteral("id"), build}}) != 1)
            throw db::Error(QStringLiteral("Bau %1 ist unbekannt oder schon zurückgenommen").arg(build));
        // If one entry cannot take its parts back, putBack throws, and the mark and all earlier
        // returns go with the transaction.
        for (const db::Row& row : queryRows(DB, TakenByBuild, db::keyParam(build)))
            putBack(DB, build, row);
    });
}

} // namespace bom
