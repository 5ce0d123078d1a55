#include "bom/BomCheck.h"

#include "bom/Inventory.h"
#include "bom/Rows.h"
#include "db/Connection.h"

#include <algorithm>
#include <limits>

namespace bom {

namespace {

const QString StockOfComponent =
    QStringLiteral("SELECT bl.ID, bl.Menge, k.Bezeichnung FROM bauteillager bl LEFT JOIN kiste k ON k.ID = "
                   "bl.Kiste_ID WHERE bl.Bauteil_ID = :id ORDER BY bl.ID");
const QString NameOfComponent = QStringLiteral("SELECT Bezeichnung FROM bauteil WHERE ID = :id");
// Orders that are not yet stored: open, ordered or delivered.
const QString OpenOrders = QStringLiteral("SELECT Bauteil_ID, SUM(Menge) FROM bestellen WHERE Status IN (0, 1, 2) "
                                          "GROUP BY Bauteil_ID");

} // namespace

QString statusText(LineStatus status)
{
    switch (status) {
    case LineStatus::Enough:
        return QStringLiteral("genug");
    case LineStatus::Partly:
        return QStringLiteral("teilweise");
    case LineStatus::Missing:
        return QStringLiteral("fehlt");
    case LineStatus::NotAssigned:
        return QStringLiteral("nicht zugeordnet");
    case LineStatus::Ambiguous:
        return QStringLiteral("mehrdeutig");
    case LineStatus::Dnp:
        return QStringLiteral("DNP");
    }
    return {};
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

void BomCheck::countComponent(int component)
{
    if (FStock.contains(component))
        return;
    Stock stock;
    forEachRow(DB, NameOfComponent, {{QStringLiteral("id"), component}}, [&](const Row& row) {
        stock.name = row[0].toString();
        stock.exists = true;
    });
    forEachRow(DB, StockOfComponent, {{QStringLiteral("id"), component}}, [&](const Row& row) {
        stock.places.push_back({row[0].toInt(), row[2].toString(), row[1].toInt()});
    });
    FStock.insert(component, stock);
}

void BomCheck::count(int boards, int sparePercent)
{
    FBoards = std::max(0, boards);
    FSpare = std::max(0, sparePercent);
    FStock.clear();
    FOpenOrders.clear();
    forEachRow(DB, OpenOrders, {}, [&](const Row& row) { FOpenOrders.insert(row[0].toInt(), row[1].toInt()); });
    for (CheckLine& line : FLines)
        updateLine(line);
}

void BomCheck::assign(int line, int component)
{
    CheckLine& target = FLines.at(std::size_t(line));
    target.match.component = component;
    target.match.rule = component ? MatchRule::UserChoice : MatchRule::None;
    if (component)
        target.match.candidates.clear();
    for (CheckLine& l : FLines)
        updateLine(l);
}

void BomCheck::updateLine(CheckLine& line)
{
    line = CheckLine{line.position, line.bom, line.match, {}, 0, 0, 0, {}, 0, 0, 0, LineStatus::NotAssigned};
    const int component = line.match.component;
    if (component) {
        countComponent(component);
        const Stock& stock = FStock[component];
        if (!stock.exists) // assigned earlier, deleted since
            line.match = Match{};
        else {
            line.componentName = stock.name;
            line.places = stock.places;
        }
    }
    if (line.bom.dnp) {
        line.status = LineStatus::Dnp;
        return;
    }
    if (!line.match.component) {
        line.status = line.match.candidates.size() > 1 ? LineStatus::Ambiguous : LineStatus::NotAssigned;
        return;
    }
    for (const CheckLine& other : FLines)
        if (other.counted() && other.match.component == component)
            line.perBoard += other.bom.quantity;
    for (const StockPlace& place : line.places)
        line.inStock += place.quantity;
    const long long wanted = (qint64(line.perBoard) * FBoards * (100 + FSpare) + 99) / 100;
    line.needed = int(std::min<long long>(wanted, std::numeric_limits<int>::max()));
    line.onOrder = FOpenOrders.value(component);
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
