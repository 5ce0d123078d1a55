#pragma once

#include "bom/BomLine.h"
#include "bom/BomMatcher.h"
#include "bom/NameWords.h"

#include <QHash>
#include <memory>

namespace db {
class Connection;
}

namespace bom {

class Inventory;

enum class LineStatus
{
    Enough,
    Partly,
    Missing,
    NotAssigned,
    Ambiguous,
    Dnp
};

QString statusText(LineStatus status);

struct StockPlace
{
    int stockEntry = 0;
    QString box; // the box's name, empty for a stock entry without a box
    int quantity = 0;
};

// One line of the check: the BOM line, its component and the counts. The counts are those of the component:
// lines that land on the same component are added up first.
struct CheckLine
{
    int position = 0; // 1, 2, ... in file order
    BomLine bom;
    Match match;
    QString componentName;
    // Counted in 64 bits: many lines on one component, many stock entries, many boards add up past 32 bits.
    qint64 perBoard = 0; // the component's quantity per board over all its lines
    qint64 needed = 0;   // for the boards, with the spare
    qint64 inStock = 0;  // over all its stock entries
    std::vector<StockPlace> places;
    qint64 onOrder = 0; // in orders not yet stored
    qint64 shortBy = 0; // needed beyond the stock
    qint64 toOrder = 0; // short beyond what is on order
    LineStatus status = LineStatus::NotAssigned;

    bool counted() const { return !bom.dnp; }
    QString placesText() const; // "Kiste 3: 40; Kiste 7: 10"
};

// The check of one bill of materials against the inventory: matches every line when made, counts for a number
// of boards and a spare percentage. Writes nothing of the inventory (only the table of the names' words, brought
// up to date before the matching).
class BomCheck
{
public:
    BomCheck(db::Connection& DB, BomFile file, NameSource names = NameSource::Words);
    ~BomCheck();

    const BomFile& file() const { return FFile; }
    const std::vector<CheckLine>& lines() const { return FLines; }
    int boards() const { return FBoards; }
    int sparePercent() const { return FSpare; }

    // Counts anew from the database for `boards` boards plus `sparePercent` per cent (rounded up). Refuses, with
    // a BomError and nothing changed, a count where a component would need more than a stock entry can hold.
    void count(int boards, int sparePercent = 0);
    // The user's choice for a line (0: none), counted at once; refused as count() refuses, the line unchanged.
    void assign(int line, int component);

    // Boards the stock gives now, over the assigned lines; -1 when no line is assigned.
    qint64 buildableBoards() const;
    // Every counted line assigned and in stock for the boards.
    bool complete() const;
    QString summary() const;

private:
    void readStock(); // names, stock and open orders of the assigned components not read since the last count
    void updateLines();
    void refuseBeyondStockRange(int boards, int sparePercent) const;
    void attachStock(CheckLine& line) const;
    void countLine(CheckLine& line, qint64 perBoard) const;

    db::Connection& DB;
    BomFile FFile;
    std::vector<CheckLine> FLines;
    int FBoards = 1;
    int FSpare = 0;
    QHash<int, qint64> FOpenOrders;
    struct Stock
    {
        QString name;
        bool exists = false;
        std::vector<StockPlace> places;
    };
    QHash<int, Stock> FStock;
};

} // namespace bom
