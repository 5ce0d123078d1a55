#include "bom/BomCheck.h"

#include "bom/Inventory.h"
#include "db/Connection.h"
#include "db/Rows.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace bom {

namespace {

// For the assigned components at once, %1 their list.
const QString StockOfComponents =
    QStringLiteral("SELECT bl.Bauteil_ID, bl.ID, bl.Menge, k.Bezeichnung FROM bauteillager bl LEFT JOIN kiste k ON "
                   "k.ID = bl.Kiste_ID WHERE bl.Bauteil_ID IN (%1) ORDER BY bl.ID");
const QString NamesOfComponents = QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE ID IN (%1)");
// Orders that are not yet stored: open, ordered or delivered.
const QString OpenOrders = QStringLiteral("SELECT Bauteil_ID, SUM(Menge) FROM bestellen WHERE Status IN (0, 1, 2) "
                                          "GROUP BY Bauteil_ID");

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

BomCheck::BomCheck(db::Connection& DB, BomFile file) : DB(DB), FFile(std::move(file))
{
    const Inventory inventory(DB, FFile.lines);
    int position = 0;
    for (const BomLine& line : FFile.lines) {
        CheckLine check;
        check.position = ++position;
        check.bom = line;
        check.match = matchLine(line, inventory);
        if (!line.teilvorrat.isEmpty() && check.match.rule != MatchRule::TeilvorratColumn)
            check.bom.warnings << QStringLiteral("Spalte Teilvorrat: kein Bauteil „%1“").arg(line.teilvorrat);
        FLines.push_back(std::move(check));
    }
    count(1, 0);
}

BomCheck::~BomCheck() = default;

void BomCheck::readStock()
{
    QVariantList unread;
    for (const CheckLine& line : FLines)
        if (const int component = line.match.component; component && !FStock.contains(component)) {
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
}

void BomCheck::count(int boards, int sparePercent)
{
    FBoards = std::max(0, boards);
    FSpare = std::max(0, sparePercent);
    FStock.clear();
    FOpenOrders.clear();
    forEachRow(DB, OpenOrders, {}, [&](const db::Row& row) { FOpenOrders.insert(row[0].toInt(), row[1].toInt()); });
    updateLines();
}

void BomCheck::assign(int line, int component)
{
    CheckLine& target = FLines.at(std::size_t(line));
    target.match.component = component;
    target.match.rule = component ? MatchRule::UserChoice : MatchRule::None;
    if (component)
        target.match.candidates.clear();
    updateLines();
}

void BomCheck::updateLines()
{
    readStock();
    QHash<int, int> perBoard; // lines that land on the same component are added up
    for (CheckLine& line : FLines) {
        attachStock(line);
        if (line.counted() && line.match.component)
            perBoard[line.match.component] += line.bom.quantity;
    }
    for (CheckLine& line : FLines)
        countLine(line, perBoard.value(line.match.component));
}

void BomCheck::attachStock(CheckLine& line) const
{
    line = CheckLine{line.position, line.bom, line.match, {}, 0, 0, 0, {}, 0, 0, 0, LineStatus::NotAssigned};
    if (!line.match.component)
        return;
    const auto stock = FStock.constFind(line.match.component);
    if (stock == FStock.constEnd() || !stock->exists) // assigned earlier, deleted since
        line.match = Match{};
    else {
        line.componentName = stock->name;
        line.places = stock->places;
    }
}

void BomCheck::countLine(CheckLine& line, int perBoard) const
{
    if (line.bom.dnp) {
        line.status = LineStatus::Dnp;
        return;
    }
    if (!line.match.component) {
        line.status = line.match.candidates.size() > 1 ? LineStatus::Ambiguous : LineStatus::NotAssigned;
        return;
    }
    line.perBoard = perBoard;
    for (const StockPlace& place : line.places)
        line.inStock += place.quantity;
    const long long wanted = (qint64(line.perBoard) * FBoards * (100 + FSpare) + 99) / 100;
    line.needed = int(std::min<long long>(wanted, std::numeric_limits<int>::max()));
    line.onOrder = FOpenOrders.value(line.match.component);
    line.shortBy = std::max(0, line.needed - std::max(0, line.inStock));
    line.toOrder = std::max(0, line.shortBy - std::max(0, line.onOrder));
    line.status = line.shortBy == 0 ? LineStatus::Enough : line.inStock > 0 ? LineStatus::Partly : LineStatus::Missing;
}

int BomCheck::buildableBoards() const
{
    int boards = -1;
    for (const CheckLine& line : FLines)
        if (line.counted() && line.match.component && line.perBoard > 0) {
            const int here = std::max(0, line.inStock) / line.perBoard;
            boards = boards < 0 ? here : std::min(boards, here);
        }
    return boards;
}

bool BomCheck::complete() const
{
    return std::all_of(FLines.begin(), FLines.end(), [](const CheckLine& line) {
        return line.status == LineStatus::Enough || line.status == LineStatus::Dnp;
    });
}

QString BomCheck::summary() const
{
    int open = 0, ambiguous = 0, shortLines = 0;
    for (const CheckLine& line : FLines) {
        open += line.status == LineStatus::NotAssigned;
        ambiguous += line.status == LineStatus::Ambiguous;
        shortLines += line.status == LineStatus::Partly || line.status == LineStatus::Missing;
    }
    const int buildable = buildableBoards();
    QString text = buildable < 0 ? QStringLiteral("Kein Bauteil zugeordnet")
                                 : QStringLiteral("Jetzt baubar: %1 Platine(n)").arg(buildable);
    if (open || ambiguous)
        text += QStringLiteral(" (ohne %1 nicht zugeordnete und %2 mehrdeutige Zeilen)").arg(open).arg(ambiguous);
    text += QStringLiteral("; für %1 Platine(n) fehlen %2 Zeile(n)").arg(FBoards).arg(shortLines);
    return text;
}

} // namespace bom
