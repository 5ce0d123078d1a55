#pragma once

#include "db/Connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace stock {

// Which movements a view of the ledger shows; every part left empty shows all.
struct HistoryFilter
{
    int component = 0;
    int box = 0;
    QString kind; // "Art"
    QString workstation;
    QDateTime from, to; // the period, both ends included
    int limit = 0;      // the newest so many; 0: all
};

// The columns of a history, in the order historyQuery selects them.
QStringList historyColumns();

// The movements `filter` picks, newest first, by the ledger's indexes: a screen of rows never reads the whole table.
// The running quantity is each row's Menge_neu, the stock entry's quantity after it.
QString historyQuery(const HistoryFilter& filter, db::Params& params);

// The key of the component or box of that name; 0 when there is none.
int componentNamed(db::Connection& DB, const QString& name);
int boxNamed(db::Connection& DB, const QString& name);

} // namespace stock
