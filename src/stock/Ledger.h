#pragma once

#include "db/OwnTables.h"

#include <QString>
#include <vector>

namespace stock {

// The stock ledger (lagerbuch): one row per change of one stock entry's quantity, written by the one path of
// src/stock in the transaction of the change. It keeps the names of component, box and package as they were, so a
// row still reads right after they are deleted. Its invariant: each stock entry's newest row has Menge_neu equal to
// the entry's Menge.
const std::vector<db::OwnTable>& ledgerTables();

// Creates the ledger when it is missing: before a transaction, as MySQL commits on CREATE TABLE. Asks the database
// once per link.
void ensureLedger(db::Connection& DB);

// What caused a change: the ledger's column "Art".
enum class Kind
{
    Zugang,
    Entnahme,
    Korrektur,
    Bestellung,
    Bau,
    BauZurueck,
    Inventur,
    Umlagerung,
    Neu,
    Geloescht,
    Import,
    Storno
};
QString kindText(Kind kind);

// One change as the ledger records it.
struct Entry
{
    int stockEntry = 0;
    qint64 before = 0;
    qint64 after = 0;
    Kind kind = Kind::Korrektur;
    QString reference; // "Beleg": "Bestellung 17", "Bau 4", "Storno 812"
    QString reason;    // "Grund": the user's text
};

// Writes the ledger row of `entry` with the names as they are now and the database's time; returns its key.
// Inside the change's transaction.
qint64 record(db::Connection& DB, const Entry& entry);

// Writes the ledger rows of stock entries just made with their first quantity (from 0 to their Menge; entries with
// an empty quantity get none), several per statement. Inside the transaction that made them.
void recordFirstQuantities(db::Connection& DB, const std::vector<int>& stockEntries, Kind kind,
                           const QString& reference);

// The SQL of the database's local time: the time of a change is the database's, not the workstation's.
QString databaseNow(const db::Connection& DB);

// Names what caused the row `row` once its key is known (a new order gets its key after the stock change).
void setReference(db::Connection& DB, qint64 row, const QString& reference);

} // namespace stock
