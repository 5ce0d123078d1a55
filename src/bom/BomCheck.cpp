/*
 * Matches each BOM line to a component once, in the constructor, and then works out what the
 * boards need against stock and open orders. count() and assign() both test the 32-bit range first
 * and end in updateLines(), which reads the components not yet cached, attaches names and places,
 * sums the quantities per component and derives the counts from the sums. count() empties the
 * caches FStock and FOpenOrders, while assign() goes on using them. buildableBoards(), complete()
 * and summary() only evaluate the lines as the last update left them.
 */
#include "bom/BomCheck.h"

#include "bom/BomError.h"
#include "bom/Inventory.h"
#include "db/Connection.h"
#include "db/Rows.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace bom {

namespace {

// For the assigned components at once, %1 their list.
const QString StockOfComponents =
    QStringLiteral("SELECT bl.Bauteil_ID, bl.ID, bl.Menge, k.Bezeichnung FROM bauteillager bl LEFT JOIN kiste k ON "
                   "k.ID = bl.Kiste_ID WHERE bl.Bauteil_ID IN (%1) ORDER BY bl.ID");
const QString NamesOfComponents = QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE ID IN (%1)");
// Orders that are not yet stored (open, ordered or delivered) of the assigned components.
const QString OpenOrders = QStringLiteral("SELECT Bauteil_ID, SUM(Menge) FROM bestellen WHERE Status IN (0, 1, 2) "
                                          "AND Bauteil_ID IN (%1) GROUP BY Bauteil_ID");

// Rounded up; the most a 64-bit count holds where the product would not fit (a line assigned by hand after a
// count for very many boards).
qint64 withSpare(qint64 perBoard, int boards, int sparePercent)
{
    // Tested in floating point before the integer product is formed, which could overflow. 9e18
    // lies a little below the 64-bit maximum of about 9.22e18, leaving room for the 99 added
    // below.
    if (double(perBoard) * boards * (100 + sparePercent) >= 9e18)
        return std::numeric_limits<qint64>::max();
    // Adding 99 before the division rounds up: 3 per board for 5 boards with 10 per cent spare is
    // 1650, plus 99 is 1749, which gives 17 for the exact 16.5.
    return (perBoard * boards * (100 + sparePercent) + 99) / 100;
}

} // namespace

QString statusText(LineStatus status)
{
    static const char16_t* const texts[] = {u"genug",      u"teilweise", u"fehlt", u"nicht zugeordnet",
                                            u"mehrdeutig", u"DNP"};
    static_assert(std::size(texts) == std::size_t(LineStatus::Dnp) + 1, "a text for each status, in order");
    return QString::fromUtf16(texts[std::size_t(status)]);
}

QString CheckLine::placesText() const
{
    QStringList parts;
    for (const StockPlace& place : places)
        parts << QStringLiteral("%1: %2")
                     .arg(place.box.isEmpty() ? QStringLiteral("ohne Kiste") : place.box)
                     .arg(place.quantity);
    return parts.join(QStringLiteral("; "));
}

BomCheck::BomCheck(db::Connection& DB, BomFile file, NameSource names) : DB(DB), FFile(std::move(file))
{
    const Inventory inventory(DB, FFile.lines, names);
    int position = 0;
    for (const BomLine& line : FFile.lines) {
        CheckLine check;
        check.position = ++position;
        check.bom = line;
        check.match = matchLine(line, inventory);
        // The column names a component but did not decide the match, so the user is told, even
        // where another rule found a component.
        if (!line.teilvorrat.isEmpty() && check.match.rule != MatchRule::TeilvorratColumn)
            check.bom.warnings << QStringLiteral("Spalte Teilvorrat: kein Bauteil „%1“").arg(line.teilvorrat);
        FLines.push_back(std::move(check));
    }
    // One board without spare, so the lines hold valid counts from the start. It can throw a
    // BomError, and then no BomCheck comes into being.
    count(1, 0);
}

BomCheck::~BomCheck() = default;

void BomCheck::readStock()
{
    QVariantList unread;
    for (const CheckLine& line : FLines)
        if (const int component = line.match.component; component && !FStock.contains(component)) {
            // The empty entry keeps a component on several lines from being queried twice. If no
            // row of bauteil follows, exists stays false, which attachStock() reads as deleted.
            FStock.insert(component, Stock());
            unread << component;
        }
    forEachRowIn(DB, NamesOfComponents, unread, [&](const db::Row& row) {
        Stock& stock = FStock[row[0].toInt()];
        stock.name = row[1].toString();
        stock.exists = true;
    });
    forEachRowIn(DB, StockOfComponents, unread, [&](const db::Row& row) {
        FStock[row[0].toInt()].places.push_back({row[1].toInt(), row[3].toString(), row[2].toInt()});
    });
    // A component without open orders gets no entry here; countLine() then reads 0.
    forEachRowIn(DB, OpenOrders, unread,
                 [&](const db::Row& row) { FOpenOrders.insert(row[0].toInt(), row[1].toLongLong()); });
}

void BomCheck::count(int boards, int sparePercent)
{
    boards = std::max(0, boards);
    sparePercent = std::max(0, sparePercent);
    // Must come before the members change: if it throws, the old boards, spare, caches and lines
    // still fit together.
    refuseBeyondStockRange(boards, sparePercent);
    FBoards = boards;
    FSpare = sparePercent;
    FStock.clear();
    FOpenOrders.clear();
    updateLines();
}

// Stock and orders count in 32 bits: a need beyond that could never be stocked, ordered or booked. Compared in
// floating point, which no count of lines and boards can overflow.
void BomCheck::refuseBeyondStockRange(int boards, int sparePercent) const
{
    QHash<int, qint64> perBoard;
    for (const CheckLine& line : FLines)
        if (line.counted() && line.match.component)
            perBoard[line.match.component] += line.bom.quantity;
    // A second pass, because the sum of a component is known only after all lines. The error names
    // the first line in file order whose component needs too much.
    for (const CheckLine& line : FLines) {
        if (!line.counted() || !line.match.component)
            continue;
        // 100000 per board for 20000 boards is 2000000000 and passes; with 10 per cent spare it is
        // 2200000000, above the int maximum of 2147483647, and is refused.
        const double need = double(perBoard.value(line.match.component)) * boards * (100 + sparePercent) / 100;
        if (need > std::numeric_limits<int>::max())
            throw BomError::atLine(FFile.fileName, line.bom.fileLine,
                                   QStringLiteral("für %1 Platine(n) wären %2 Stück von %3 nötig; mehr als %4 kann "
                                                  "kein Lagereintrag fassen")
                                       .arg(boards)
                                       .arg(QString::number(std::ceil(need), 'f', 0))
                                       .arg(line.bom.references.join(u','))
                                       .arg(std::numeric_limits<int>::max()));
    }
}

void BomCheck::assign(int line, int component)
{
    CheckLine& target = FLines.at(std::size_t(line));
    const Match before = target.match;
    target.match.component = component;
    target.match.rule = component ? MatchRule::UserChoice : MatchRule::None;
    // With component 0 the candidates stay, so a line that still has some becomes Ambiguous again,
    // not NotAssigned.
    if (component)
        target.match.candidates.clear();
    try {
        refuseBeyondStockRange(FBoards, FSpare); // the line may add to a component counted for many boards
    } catch (const BomError&) {
        target.match = before;
        throw;
    }
    updateLines();
}

void BomCheck::updateLines()
{
    // Has to run first: attachStock() drops the match of a component it does not find in FStock.
    readStock();
    QHash<int, qint64> perBoard; // lines that land on the same component are added up
    for (CheckLine& line : FLines) {
        // Comes before the sum because it may clear the match of a deleted component, whose
        // quantity must then not be counted.
        attachStock(line);
        if (line.counted() && line.match.component)
            perBoard[line.match.component] += line.bom.quantity;
    }
    // Needs the finished sums: with 2 pieces on one line and 3 on another of the same component,
    // both lines show 5 per board.
    for (CheckLine& line : FLines)
        countLine(line, perBoard.value(line.match.component));
}

void BomCheck::attachStock(CheckLine& line) const
{
    // Keeps position, BOM line and match and resets all else, so that countLine() can add to
    // inStock from zero. The values follow the member order of CheckLine; a member added there
    // needs its place here.
    line = CheckLine{line.position, line.bom, line.match, {}, 0, 0, 0, {}, 0, 0, 0, LineStatus::NotAssigned};
    if (!line.match.component)
        return;
    const auto stock = FStock.constFind(line.match.component);
    // The whole match goes, with its rule and candidates, so the line ends as NotAssigned.
    if (stock == FStock.constEnd() || !stock->exists) // assigned earlier, deleted since
        line.match = Match{};
    else {
        line.componentName = stock->name;
        line.places = stock->places;
    }
}

void BomCheck::countLine(CheckLine& line, qint64 perBoard) const
{
    // Tested first, so a line that is not fitted keeps zero counts even when it has a component.
    if (line.bom.dnp) {
        line.status = LineStatus::Dnp;
        return;
    }
    if (!line.match.component) {
        line.status = line.match.candidates.isEmpty() ? LineStatus::NotAssigned : LineStatus::Ambiguous;
        return;
    }
    line.perBoard = perBoard;
    for (const StockPlace& place : line.places)
        line.inStock += place.quantity;
    line.needed = withSpare(line.perBoard, FBoards, FSpare);
    line.onOrder = FOpenOrders.value(line.match.component);
    // Stock below zero counts as none, so it does not raise the shortage. Needed 17, in stock 10
    // and on order 4 gives shortBy 7, toOrder 3 and the status Partly.
    line.shortBy = std::max<qint64>(0, line.needed - std::max<qint64>(0, line.inStock));
    line.toOrder = std::max<qint64>(0, line.shortBy - std::max<qint64>(0, line.onOrder));
    line.status = line.shortBy == 0 ? LineStatus::Enough : line.inStock > 0 ? LineStatus::Partly : LineStatus::Missing;
}

qint64 BomCheck::buildableBoards() const
{
    // The scarcest component decides: 100 in stock at 3 per board gives 33, 40 at 2 per board
    // gives 20, so the result is 20. Lines with a quantity of 0 per board set no limit and would
    // divide by zero.
    qint64 boards = -1;
    for (const CheckLine& line : FLines)
        if (line.counted() && line.match.component && line.perBoard > 0) {
            const qint64 here = std::max<qint64>(0, line.inStock) / line.perBoard;
            boards = boards < 0 ? here : std::min(boards, here);
        }
    return boards;
}

bool BomCheck::complete() const
{
    // Also true for a file without lines or with DNP lines only.
    return std::all_of(FLines.begin(), FLines.end(), [](const CheckLine& line) {
        return line.status == LineStatus::Enough || line.status == LineStatus::Dnp;
    });
}

QString BomCheck::summary() const
{
    int counted = 0, open = 0, ambiguous = 0, shortLines = 0;
    for (const CheckLine& line : FLines) {
        counted += line.counted();
        open += line.status == LineStatus::NotAssigned;
        ambiguous += line.status == LineStatus::Ambiguous;
        // Counts lines, not components: a short component on two lines adds 2.
        shortLines += line.status == LineStatus::Partly || line.status == LineStatus::Missing;
    }
    const qint64 buildable = buildableBoards();
    const QString shortage = QStringLiteral("für %1 Platine(n) fehlen %2 Zeile(n)").arg(FBoards).arg(shortLines);
    // DNP lines have a status of their own, so they are neither in this sum nor in counted.
    if (open + ambiguous == 0)
        return (buildable < 0 ? QStringLiteral("Kein Bauteil zugeordnet")
                              : QStringLiteral("Jetzt baubar: %1 Platine(n)").arg(buildable)) +
               QStringLiteral("; ") + shortage;
    // What is not assigned comes first: a count over the few assigned lines is no answer for the board.
    QString text = QStringLiteral("%1 von %2 Zeilen nicht zugeordnet").arg(open + ambiguous).arg(counted);
    if (ambiguous)
        text += QStringLiteral(" (%1 davon mehrdeutig)").arg(ambiguous);
    if (buildable >= 0)
        text += QStringLiteral("; die zugeordneten reichen für %1 Platine(n)").arg(buildable);
    return text + QStringLiteral("; ") + shortage;
}

} // namespace bom
