#pragma once

#include "db/Error.h"

#include <QString>
#include <functional>

namespace db {

class Connection;

// What the user is told about a unit of the program's own writes whose COMMIT the link to the server lost: the
// server may have stored it or not, and a user who believes the error books a second time.
struct CheckedUnit
{
    QString what;  // "der Bau „Blinker“": what was being booked, for the messages
    QString where; // "in der Liste der Bauten auf der Seite Stückliste": where the user sees whether it arrived
};

// How a checked unit ended when it did not throw.
struct CommitOutcome
{
    int retries = 0;               // attempts run again after a conflict (as retryTransaction counts them)
    bool settledAfterLoss = false; // its COMMIT lost the link, and it was found stored once connected again
};

// The outcome of a COMMIT whose link broke stayed open: no server could be reached to look, or the one reached
// could not tell. Nothing is to be booked again until the user has looked.
class OutcomeUnknown : public Error
{
public:
    using Error::Error;
};

// Runs `unit` (statements only, no transaction of its own) in one transaction with a token row of its own
// (table tv_vorgang), again after a conflict as retryTransaction does. When the link breaks during the COMMIT,
// it connects again and settles the outcome by writing the token itself: the server refuses that when the
// transaction arrived ("gebucht", returned with settledAfterLoss), and once it is written the lost transaction
// can no longer arrive ("nicht gebucht", thrown as db::Error). Without a server to ask it throws OutcomeUnknown,
// which says where to look. A link lost before the COMMIT booked nothing, and says so.
CommitOutcome runCheckedTransaction(Connection& DB, const CheckedUnit& unit, const std::function<void()>& statements,
                                    const std::function<void()>& beforeRetry = {});

// Shown when a COMMIT that lost its link was found stored: the unit did what it should, and the user, who may
// have seen the link break, learns that it is booked. The window sets it; without it nothing is shown.
void setSettledNotice(std::function<void(const QString& message)> notice);

// Runs right before every checked COMMIT: a test cuts the link there, the one moment that leaves the outcome open.
void setBeforeCheckedCommit(std::function<void()> hook);

} // namespace db
