/*
 * Runs statements on an SQLite database through the C library. exec and query both go through
 * prepare, which takes the compiled statement from the cache or compiles it, then binds the
 * values; a Run resets the statement when the call ends. Rows reach the sink as RawValues whose
 * texts and blobs point into SQLite's own memory. A failed open, prepare, bind or step ends in
 * fail, which reads the error from the connection and so must come before another call replaces
 * it.
 */
#include "db/SqliteDriver.h"

#include "db/DateTimeValue.h"
#include "db/Error.h"
#include "db/NamedParams.h"

#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

namespace {

// A database file the engine would make is made here first, readable by its owner only: it holds the whole
// inventory, and the engine gives its journal and WAL files the mode of the database file. An existing file keeps
// its mode.
void createPrivately(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(":memory:") || fileName.startsWith(QLatin1String("file:")))
        return;
    // O_EXCL makes the call fail on an existing file, which stays untouched. A failure is passed
    // over, since sqlite3_open_v2 reports a path it cannot open. SQLite takes the empty file for a
    // new database.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

// Serves both the timeout (5 * 1000 ms) and the text in fail, so that the two agree.
constexpr int BusySeconds = 5;

// The first match decides, so the order of the tests counts: VARCHAR(50) is Text with length 50,
// TEXT is Text with length 0, DECIMAL(10,2) is Float. The length is written only for text.
ResultColumn::Type typeOfDeclared(const QString& declared, int& length)
{
    static const QRegularExpression lengthPattern(QStringLiteral("\\(\\s*(\\d+)"));
    QString t = declared.toUpper();
    if (t.contains(u"INT"))
        return ResultColumn::Type::Integer;
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT")) {
        auto match = lengthPattern.match(t);
        length = match.hasMatch() ? match.captured(1).toInt() : 0;
        return ResultColumn::Type::Text;
    }
    if (t.contains(u"BLOB"))
        return ResultColumn::Type::Blob;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB") || t.contains(u"NUMERIC") ||
        t.contains(u"DECIMAL"))
        return ResultColumn::Type::Float;
    if (t.contains(u"DATE") || t.contains(u"TIME"))
        return ResultColumn::Type::DateTime;
    return ResultColumn::Type::Unknown;
}

ResultColumn::Type typeOfValue(int sqliteType)
{
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return ResultColumn::Type::Integer;
    case SQLITE_FLOAT:
        return ResultColumn::Type::Float;
    case SQLITE_BLOB:
        return ResultColumn::Type::Blob;
    case SQLITE_TEXT:
        return ResultColumn::Type::Text;
    default:
        return ResultColumn::Type::Unknown;
    }
}

} // namespace

void SqliteDriver::CloseDb::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

void SqliteDriver::FinalizeStmt::operator()(sqlite3_stmt* stmt) const
{
    sqlite3_finalize(stmt);
}

// Resets the statement when its run ends, also by an exception, so the cached statement can run again.
class SqliteDriver::Run
{
public:
    explicit Run(sqlite3_stmt* stmt) : FStmt(stmt) {}
    ~Run()
    {
        // The result is ignored: it repeats the error of the last step, which exec and query have
        // already handed to fail.
        sqlite3_reset(FStmt);
        sqlite3_clear_bindings(FStmt);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

private:
    sqlite3_stmt* FStmt;
};

SqliteDriver::SqliteDriver(const QString& fileName)
{
    createPrivately(fileName);
    sqlite3* db = nullptr;
    // A connection is only ever used by the thread that opened it: without SQLite's lock around every call,
    // reading a column costs a fraction of what it did.
    int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Even a failed open usually returns a handle, which holds the error and must be closed, so it
    // is owned before rc is tested.
    FDb.reset(db);
    if (rc != SQLITE_OK)
        fail();
    sqlite3_busy_timeout(db, BusySeconds * 1000);
}

SqliteDriver::~SqliteDriver()
{
    FCache.clear();
}

void SqliteDriver::fail() const
{
    if (!FDb)
        throw Error(QStringLiteral("SQLite: out of memory"), SQLITE_NOMEM);
    // Another program holds the file's write lock longer than the busy timeout waits.
    if (sqlite3_errcode(FDb.get()) == SQLITE_BUSY)
        throw Error(
            QStringLiteral("Die Datenbankdatei ist von einem anderen Programm gesperrt (nach %1 Sekunden Warten "
                           "aufgegeben). Nichts wurde geschrieben, die Eingabe bleibt erhalten: bitte später "
                           "erneut speichern.")
                .arg(BusySeconds),
            sqlite3_extended_errcode(FDb.get()));
    throw Error(QString::fromUtf8(sqlite3_errmsg(FDb.get())), sqlite3_extended_errcode(FDb.get()));
}

sqlite3_stmt* SqliteDriver::prepare(const QString& sql, const Params& params)
{
    Statement* statement = FCache.find(sql);
    if (!statement) {
        QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(FDb.get(), text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
            fail();
        if (!stmt) // only white space or comments
            throw Error(QStringLiteral("Empty SQL statement"));
        auto owned = std::make_unique<Statement>();
        owned->stmt.reset(stmt);
        // SQLite numbers parameters from 1, so names[0] belongs to parameter 1. name + 1 drops the
        // leading ':'; a bare '?' has no name and gets an empty entry, which keeps the positions
        // aligned.
        for (int i = 1, n = sqlite3_bind_parameter_count(stmt); i <= n; ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            owned->names << (name ? QString::fromUtf8(name + 1) : QString());
        }
        statement = FCache.insert(sql, std::move(owned));
    }
    sqlite3_stmt* stmt = statement->stmt.get();
    // Params given in the order of the statement's parameters are bound without a search, so a multi-row INSERT
    // with thousands of them costs linear time.
    const std::vector<QVariant> values = paramValues(statement->names, params);
    for (int i = 1, n = int(values.size()); i <= n; ++i) {
        const QVariant& value = values[std::size_t(i - 1)];
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt, i);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt, i, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, i, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array is gone before
            // the statement is stepped; the texts below need it for the same reason.
            rc = sqlite3_bind_blob64(stmt, i, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            QByteArray text = DateTimeValue::isoText(value.toDateTime()).toUtf8();
            rc = sqlite3_bind_text(stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // A variant with a type but no value becomes NULL, while one that holds an empty
            // string is bound as text of length 0.
            if (value.isNull()) {
                rc = sqlite3_bind_null(stmt, i);
                break;
            }
            QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
        if (rc != SQLITE_OK) {
            // No Run guards the statement yet, so the values bound so far are cleared here before
            // the exception leaves it in the cache.
            sqlite3_clear_bindings(stmt);
            fail();
        }
    }
    return stmt;
}

long long SqliteDriver::exec(const QString& sql, const Params& params)
{
    sqlite3_stmt* stmt = prepare(sql, params);
    Run run(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail();
    // The count belongs to the latest INSERT, UPDATE or DELETE on this connection; a BEGIN or
    // CREATE TABLE does not set it back to 0.
    return sqlite3_changes64(FDb.get());
}

void SqliteDriver::query(const QString& sql, const Params& params, RowSink& sink)
{
    sqlite3_stmt* stmt = prepare(sql, params);
    Run run(stmt);
    const int count = sqlite3_column_count(stmt);
    // The first step comes before the columns are described, because an expression such as
    // COUNT(*) has no declared type and takes that of its value in the first row; without a row it
    // stays Unknown. The loop below therefore starts with a row already fetched.
    int rc = sqlite3_step(stmt);
    std::vector<ResultColumn> columns(count);
    for (int i = 0; i < count; ++i) {
        columns[i].name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        const char* declared = sqlite3_column_decltype(stmt, i);
        columns[i].type = declared           ? typeOfDeclared(QString::fromUtf8(declared), columns[i].length)
                          : rc == SQLITE_ROW ? typeOfValue(sqlite3_column_type(stmt, i))
                                             : ResultColumn::Type::Unknown;
    }
    sink.columns(columns);
    std::vector<RawValue> values(count);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        for (int i = 0; i < count; ++i) {
            RawValue& v = values[i];
            // SQLite types each value, not the column, so the type is asked anew in every row.
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                v.type = RawValue::Type::Integer;
                v.integer = sqlite3_column_int64(stmt, i);
                break;
            case SQLITE_FLOAT:
                v.type = RawValue::Type::Float;
                v.real = sqlite3_column_double(stmt, i);
                break;
            case SQLITE_TEXT:
                v.type = RawValue::Type::Text;
                // The text is fetched before its size, as fetching may convert the value and so
                // change the number of bytes.
                v.data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                v.size = sqlite3_column_bytes(stmt, i);
                break;
            case SQLITE_BLOB:
                v.type = RawValue::Type::Blob;
                v.data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
                v.size = sqlite3_column_bytes(stmt, i);
                break;
            default:
                // Only the type is set: the other fields may still hold an earlier row's value, so
                // a sink must look at the type first.
                v.type = RawValue::Type::Null;
            }
        }
        // The pointers last only until the next step or reset; a sink that keeps a text or blob
        // must copy it.
        sink.rawRow(values.data(), count);
    }
    // A step can fail after rows were handed over, so the sink may hold part of the result when
    // the exception comes.
    if (rc != SQLITE_DONE)
        fail();
}

long long SqliteDriver::lastInsertId() const
{
    return sqlite3_last_insert_rowid(FDb.get());
}

} // namespace db
