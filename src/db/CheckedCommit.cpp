#include "db/CheckedCommit.h"

#include "core/Clock.h"
#include "db/Connection.h"
#include "db/MissingTable.h"
#include "db/Rows.h"
#include "db/Transaction.h"

#include <QThread>
#include <QUuid>

namespace db {

namespace {

constexpr int MysqlDuplicateKey = 1062;
constexpr int SqlitePrimaryKeyTaken = 1555; // SQLITE_CONSTRAINT_PRIMARYKEY
constexpr int SqliteUniqueTaken = 2067;     // SQLITE_CONSTRAINT_UNIQUE
constexpr int SettleAttempts = 5;
constexpr unsigned FirstSettlePauseMs = 500; // doubled after each attempt: 15 seconds in all

std::function<void(const QString&)>& settledNotice()
{
    static std::function<void(const QString&)> notice;
    return notice;
}

std::function<void()>& beforeCommit()
{
    static std::function<void()> hook;
    return hook;
}

// Kennung is the key: a second row with the same token is refused by the server, on every node of a cluster.
void ensureTokenTable(Connection& DB)
{
    ensureTable(DB, QStringLiteral("tv_vorgang"),
                DB.isSqlite() ? QStringLiteral("CREATE TABLE IF NOT EXISTS tv_vorgang (Kennung VARCHAR(40) NOT NULL "
                                               "PRIMARY KEY, Vorgang VARCHAR(200), Gebucht INTEGER, AendDatum REAL)")
                              : QStringLiteral("CREATE TABLE IF NOT EXISTS tv_vorgang (Kennung VARCHAR(40) NOT NULL "
                                               "PRIMARY KEY, Vorgang VARCHAR(200), Gebucht INT, AendDatum DATETIME) "
                                               "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
}

// Booked 1 by the unit's own transaction, 0 by the settling after a loss that found it missing.
void writeToken(Connection& DB, const QString& token, const QString& what, bool booked)
{
    DB.exec(QStringLiteral("INSERT INTO tv_vorgang (Kennung, Vorgang, Gebucht, AendDatum) VALUES (:k, :v, :g, :d)"),
            {{QStringLiteral("k"), token},
             {QStringLiteral("v"), what.left(200)},
             {QStringLiteral("g"), booked ? 1 : 0},
             {QStringLiteral("d"), core::Clock::now()}});
}

bool tokenTaken(const Error& error)
{
    return error.number() == MysqlDuplicateKey || error.number() == SqlitePrimaryKeyTaken ||
           error.number() == SqliteUniqueTaken;
}

QString unknownMessage(const CheckedUnit& unit, const QString& server, const QString& token)
{
    return QStringLiteral("Ausgang unbekannt: Die Verbindung zum Server %1 ist beim Abschluss abgerissen, und es "
                          "ließ sich nicht nachsehen, ob %2 gebucht ist. Bitte nicht noch einmal buchen, sondern "
                          "sobald die Verbindung wieder steht %3 nachsehen (Vorgang %4 in der Tabelle tv_vorgang).")
        .arg(server, unit.what, unit.where, token);
}

enum class Settled
{
    Stored,
    NotStored,
    Open,   // no server answered, or it could not tell yet: asked again after a pause
    Refused // the server refused the question for another reason: nobody can tell
};

// What the token's row says: written with the transaction (1), or by an earlier attempt to settle it (0).
Settled readToken(Connection& DB, const QString& token)
{
    QVariant booked; // null while there is no row
    try {
        booked = queryValue(DB, QStringLiteral("SELECT Gebucht FROM tv_vorgang WHERE Kennung = :k"),
                            {{QStringLiteral("k"), token}});
    } catch (const Error&) {
        return Settled::Open;
    }
    if (booked.isNull())
        return Settled::Open;
    return booked.toInt() == 1 ? Settled::Stored : Settled::NotStored;
}

// Writing the token now either fails because the lost transaction stored it, or makes sure that it never will:
// both engines refuse a second row with the same key, also one that arrives later from a node that was cut off.
Settled settleOnce(Connection& DB, const QString& token, const CheckedUnit& unit)
{
    try {
        DB.reconnect();
    } catch (const Error&) { // no server to be reached yet
        return Settled::Open;
    }
    try {
        writeToken(DB, token, QStringLiteral("nicht gebucht: ") + unit.what, false);
        return Settled::NotStored;
    } catch (const Error& error) {
        // Taken by the lost transaction, or by an attempt of ours whose answer was lost too; on a cluster a
        // conflict says the lost transaction was put first.
        if (tokenTaken(error) || error.kind() == ErrorKind::Conflict)
            return readToken(DB, token);
        return error.transient() || error.kind() == ErrorKind::LinkLost || DB.linkLost() ? Settled::Open
                                                                                         : Settled::Refused;
    }
}

// A cluster that lost a node takes a few seconds to go on without it; a restarted server, to take connections.
bool storedAfterLoss(Connection& DB, const CheckedUnit& unit, const QString& token, const QString& server)
{
    for (int attempt = 0; attempt < SettleAttempts; ++attempt) {
        const Settled settled = settleOnce(DB, token, unit);
        if (settled == Settled::Stored || settled == Settled::NotStored)
            return settled == Settled::Stored;
        if (settled == Settled::Refused)
            break;
        QThread::msleep(FirstSettlePauseMs << attempt);
    }
    throw OutcomeUnknown(unknownMessage(unit, server, token));
}

} // namespace

CommitOutcome runCheckedTransaction(Connection& DB, const CheckedUnit& unit, const std::function<void()>& statements,
                                    const std::function<void()>& beforeRetry)
{
    ensureTokenTable(DB); // outside the transaction: a server commits on CREATE TABLE
    CommitOutcome outcome;
    QString token;
    bool committing = false;
    const QString server = DB.serverName();
    try {
        outcome.retries = retryTransaction(
            [&] {
                committing = false;
                token = QUuid::createUuid().toString(QUuid::WithoutBraces);
                Transaction transaction(DB);
                statements();
                writeToken(DB, token, unit.what, true);
                if (beforeCommit())
                    beforeCommit()();
                committing = true;
                transaction.commit();
            },
            beforeRetry);
    } catch (const Error& error) {
        if (error.kind() != ErrorKind::LinkLost)
            throw;
        if (!committing) // the server drops a transaction whose link broke before its COMMIT
            throw Error(QStringLiteral("Nicht gebucht: Die Verbindung zum Server %1 ist abgerissen, bevor %2 "
                                       "abgeschlossen war. Sobald die Verbindung wieder steht, kann noch einmal "
                                       "gebucht werden.")
                            .arg(server, unit.what),
                        error.number(), ErrorKind::LinkLost);
        if (!storedAfterLoss(DB, unit, token, server))
            throw Error(QStringLiteral("Nicht gebucht: Die Verbindung zum Server %1 ist beim Abschluss abgerissen. "
                                       "Nach dem Wiederverbinden nachgesehen: %2 ist nicht angekommen und kommt "
                                       "auch nicht mehr an. Es kann noch einmal gebucht werden.")
                            .arg(server, unit.what));
        outcome.settledAfterLoss = true;
        if (settledNotice())
            settledNotice()(QStringLiteral("Gebucht: Die Verbindung zum Server %1 ist beim Abschluss abgerissen. "
                                           "Nach dem Wiederverbinden nachgesehen: %2 ist angekommen.")
                                .arg(server, unit.what));
    }
    return outcome;
}

void setSettledNotice(std::function<void(const QString& message)> notice)
{
    settledNotice() = std::move(notice);
}

void setBeforeCheckedCommit(std::function<void()> hook)
{
    beforeCommit() = std::move(hook);
}

} // namespace db
