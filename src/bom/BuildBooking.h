#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace bom {

class BomCheck;

// What a build takes out of one stock entry.
struct Withdrawal
{
    int component = 0;
    QString componentName;
    int stockEntry = 0;
    QString box;
    int quantity = 0;
    int inStock = 0; // what the entry held at the check
};

// The withdrawals for the check's boards (without the spare): per assigned component one for each of its stock
// entries, its quantity for the boards taken from them in their order, each as far as it goes (0 from the rest);
// what no entry holds stays on the last one. A component without stock entries gets none: the booking refuses
// both. The user may move quantities between entries before booking.
std::vector<Withdrawal> planBuild(const BomCheck& check);

// Why the withdrawals do not build the check's boards, one text per reason; empty when they do. Every counted
// line must have its component, the stock (`inStock` of a component) must hold each component's quantity for
// the boards, and each component's withdrawals must add up to exactly that quantity.
QStringList buildRefusals(const BomCheck& check, const std::vector<Withdrawal>& withdrawals,
                          const std::function<qint64(int component)>& inStock);

// Books the withdrawals for the check's boards out in one transaction and records the build (board, the check's
// file and count, each withdrawal, when). Refused as a whole with a db::Error when buildRefusals gives any
// against the stock at this moment, or a stock entry no longer holds its quantity (another workstation may have
// taken parts). Returns the build's key.
int bookBuild(db::Connection& DB, const BomCheck& check, const QString& board,
              const std::vector<Withdrawal>& withdrawals);

// The message of a refused build: what is short or not assigned, one reason per line.
QString refusalMessage(int boards, const QStringList& refusals);

struct RecordedBuild
{
    int id = 0;
    QString board;
    QString file;
    int boards = 0;
    bool undone = false;
    QDateTime when;
};

// The builds recorded so far, newest first; none when nothing was ever booked.
std::vector<RecordedBuild> recordedBuilds(db::Connection& DB);

// Puts every withdrawal of a recorded build back into its stock entry and marks the build undone, in one
// transaction. A build undone already, or unknown, is refused with a db::Error.
void undoBuild(db::Connection& DB, int build);

} // namespace bom
