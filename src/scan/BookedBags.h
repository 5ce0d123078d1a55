#pragma once

#include "db/OwnTables.h"

#include <QString>
#include <optional>

namespace scan {

// The bags booked by scan (scan_buchung), for every workstation: a bag's identity (its code's fields, as a hash)
// with when, where and into what it was booked, so the same bag scanned again, here or at another workstation,
// is refused. Its identity is unique in the table, so of two workstations booking one bag at once one is refused.
const std::vector<db::OwnTable>& bookedBagTables();

// Creates the table when it is missing: before a transaction, as MySQL commits on CREATE TABLE.
void ensureBookedBags(db::Connection& DB);

// "schon eingebucht am 04.01.2027 23:40 an WERKBANK" when the bag of this identity was booked; empty when not
// (or when the table does not exist yet).
std::optional<QString> bookedBefore(db::Connection& DB, const QString& identity);

// What is remembered of a booked bag.
struct BookedBag
{
    QString identity;
    QString code; // the code as the user sees it
    int order = 0;
    int stockEntry = 0;
    qint64 quantity = 0;
    QString workstation;
};

// Remembers a bag inside the booking's transaction. Throws AlreadyBooked when the bag is in the table, also when
// another workstation's booking of it committed meanwhile.
void rememberBag(db::Connection& DB, const BookedBag& bag);

class AlreadyBooked : public std::runtime_error
{
public:
    explicit AlreadyBooked(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace scan
