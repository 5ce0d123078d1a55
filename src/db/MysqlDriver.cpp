#include "db/MysqlDriver.h"

#include "db/DateTimeValue.h"
#include "db/Error.h"
#include "db/MysqlPing.h"
#include "db/NamedParams.h"
#include "db/ServerList.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <algorithm>

namespace db {

namespace {

constexpr unsigned BinaryCharset = 63;
constexpr unsigned long FirstTextBuffer = 256;
constexpr int BytesPerCharacter = 4; // results arrive in utf8mb4

struct CloseStmt
{
    void operator()(MYSQL_STMT* stmt) const { mysql_stmt_close(stmt); }
};
struct FreeResult
{
    void operator()(MYSQL_RES* result) const { mysql_free_result(result); }
};

bool isIntegerType(enum_field_types type)
{
    switch (type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return true;
    default:
        return false;
    }
}

bool isFloatType(enum_field_types type)
{
    return type == MYSQL_TYPE_FLOAT || type == MYSQL_TYPE_DOUBLE || type == MYSQL_TYPE_DECIMAL ||
           type == MYSQL_TYPE_NEWDECIMAL;
}

bool isDateTimeType(enum_field_types type)
{
    return type == MYSQL_TYPE_DATE || type == MYSQL_TYPE_DATETIME || type == MYSQL_TYPE_TIMESTAMP ||
           type == MYSQL_TYPE_NEWDATE;
}

bool isLongType(enum_field_types type)
{
    return type == MYSQL_TYPE_TINY_BLOB || type == MYSQL_TYPE_BLOB || type == MYSQL_TYPE_MEDIUM_BLOB ||
           type == MYSQL_TYPE_LONG_BLOB;
}

ResultColumn describe(const MYSQL_FIELD& field)
{
    ResultColumn column;
    column.name = QString::fromUtf8(field.name, int(field.name_length));
    if (isIntegerType(field.type))
        column.type = ResultColumn::Type::Integer;
    else if (isFloatType(field.type))
        column.type = ResultColumn::Type::Float;
    else if (isDateTimeType(field.type))
        column.type = ResultColumn::Type::DateTime;
    else if (field.charsetnr == BinaryCharset && field.type != MYSQL_TYPE_TIME)
        column.type = ResultColumn::Type::Blob;
    else {
        column.type = ResultColumn::Type::Text;
        column.length = isLongType(field.type) ? 0 : int(field.length / BytesPerCharacter);
    }
    return column;
}

MYSQL_TIME toMysqlTime(const QDateTime& value)
{
    MYSQL_TIME t{};
    t.year = unsigned(value.date().year());
    t.month = unsigned(value.date().month());
    t.day = unsigned(value.date().day());
    t.hour = unsigned(value.time().hour());
    t.minute = unsigned(value.time().minute());
    t.second = unsigned(value.time().second());
    t.second_part = static_cast<unsigned long>(value.time().msec()) * 1000;
    t.time_type = MYSQL_TIMESTAMP_DATETIME;
    return t;
}

// Values of the parameters, kept alive while the statement executes.
struct ParamBinds
{
    explicit ParamBinds(const std::vector<QVariant>& values)
        : binds(values.size()), integers(values.size()), reals(values.size()), times(values.size()),
          bytes(values.size())
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            bind(i, values[i]);
    }

    void bind(std::size_t i, const QVariant& value)
    {
        MYSQL_BIND& b = binds[i];
        switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
        case QMetaType::UnknownType:
            b.buffer_type = MYSQL_TYPE_NULL;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            integers[i] = value.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &integers[i];
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            reals[i] = value.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reals[i];
            break;
        case QMetaType::QDateTime:
            times[i] = toMysqlTime(value.toDateTime());
            b.buffer_type = MYSQL_TYPE_DATETIME;
            b.buffer = &times[i];
            break;
        case QMetaType::QByteArray:
            bytes[i] = value.toByteArray();
            b.buffer_type = MYSQL_TYPE_BLOB;
            b.buffer = bytes[i].data();
            b.buffer_length = static_cast<unsigned long>(bytes[i].size());
            break;
        default:
            bytes[i] = value.toString().toUtf8();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = bytes[i].data();
            b.buffer_length = static_cast<unsigned long>(bytes[i].size());
        }
    }

    std::vector<MYSQL_BIND> binds;
    std::vector<long long> integers;
    std::vector<double> reals;
    std::vector<MYSQL_TIME> times;
    std::vector<QByteArray> bytes;
};

// Where each result column lands while rows are fetched.
struct ResultBinds
{
    ResultBinds(const MYSQL_FIELD* fields, unsigned count)
        : binds(count), integers(count), reals(count), times(count), texts(count), longTexts(count), lengths(count),
          nulls(count, 0), errors(count, 0)
    {
        for (unsigned i = 0; i < count; ++i) {
            MYSQL_BIND& b = binds[i];
            b.is_null = &nulls[i];
            b.error = &errors[i];
            b.length = &lengths[i];
            if (isIntegerType(fields[i].type)) {
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &integers[i];
            } else if (isFloatType(fields[i].type)) {
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &reals[i];
            } else if (isDateTimeType(fields[i].type)) {
                b.buffer_type = MYSQL_TYPE_DATETIME;
                b.buffer = &times[i];
            } else {
                texts[i].resize(FirstTextBuffer);
                b.buffer_type = fields[i].charsetnr == BinaryCharset ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
                b.buffer = texts[i].data();
                b.buffer_length = FirstTextBuffer;
            }
        }
    }

    std::vector<MYSQL_BIND> binds;
    std::vector<long long> integers;
    std::vector<double> reals;
    std::vector<MYSQL_TIME> times;
    std::vector<QByteArray> texts; // bound to the statement: never resized after binding
    std::vector<QByteArray> longTexts;
    std::vector<unsigned long> lengths;
    std::vector<my_bool> nulls;
    std::vector<my_bool> errors;
};

// The server's and the client library's numbers for what a caller may handle: a conflict or lock wait rolled
// back, a Galera node not ready, a link that broke (a restarted server, a cut network, a timeout).
ErrorKind kindOfMysqlError(unsigned number)
{
    switch (number) {
    case ER_LOCK_DEADLOCK:
        return ErrorKind::Conflict;
    case ER_LOCK_WAIT_TIMEOUT:
        return ErrorKind::LockWait;
    case ER_UNKNOWN_COM_ERROR:
        return ErrorKind::NotReady;
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
        return ErrorKind::LinkLost;
    default:
        return ErrorKind::Other;
    }
}

// The last column of every row of a query.
// The server's own words for a node that takes no statements.
constexpr char NodeNotReady[] = "WSREP has not yet prepared node for application use";

struct LastColumn : RowSink
{
    void columns(const std::vector<ResultColumn>&) override {}
    void row(const std::vector<QVariant>& row) override { values << (row.empty() ? QString() : row.back().toString()); }
    QStringList values;
};

RawValue rawDateTime(const MYSQL_TIME& t)
{
    RawValue v;
    QDate date(int(t.year), int(t.month), int(t.day));
    if (!date.isValid()) // the zero date "0000-00-00" reads as null
        return v;
    QTime time(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000));
    v.type = RawValue::Type::DateTime;
    v.integer = DateTimeValue::encode(date, time);
    return v;
}

} // namespace

struct MysqlDriver::Statement
{
    std::unique_ptr<MYSQL_STMT, CloseStmt> stmt;
    QStringList names;
    // Its rows ended in an error from the server. The client library still waits for the rest of them and
    // would wait on the next execution until the read timeout, so the statement is closed and prepared anew.
    bool rowsFailed = false;
};

// Frees the fetched result when a run ends, also by an exception, so the cached statement can run again; one
// that is not to be kept is closed.
class MysqlDriver::Run
{
public:
    Run(MysqlDriver& driver, const QString& sql, Statement& statement, bool keep = true)
        : FDriver(driver), FSql(sql), FStatement(statement), FKeep(keep)
    {}
    ~Run()
    {
        mysql_stmt_free_result(FStatement.stmt.get());
        if (FStatement.rowsFailed || !FKeep)
            FDriver.FCache.remove(FSql);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

private:
    MysqlDriver& FDriver;
    const QString& FSql;
    Statement& FStatement;
    bool FKeep;
};

void MysqlDriver::CloseMysql::operator()(st_mysql* mysql) const
{
    mysql_close(mysql);
}

// The servers of the host name in turn, from the one the login names first: a cluster's node that is gone, or
// that lost the cluster and takes no statements, is passed over; the error of the last one that failed is reported.
MysqlDriver::MysqlDriver(const Login& login, const Timeouts& timeouts)
{
    const std::vector<ServerAddress> servers = serverList(login.host, login.port);
    const std::size_t count = servers.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = (std::size_t(std::max(login.firstServer, 0)) + i) % count;
        try {
            connectTo(servers[index], login, timeouts);
            setUpSession();
            FServer = int(index);
            break;
        } catch (const Error&) {
            FCache.clear(); // its statements belong to the link given up
            if (i + 1 == count)
                throw;
        }
    }
    FLoss.clear(); // a server passed over is no loss of this link
}

void MysqlDriver::connectTo(const ServerAddress& server, const Login& login, const Timeouts& timeouts)
{
    FMysql.reset(mysql_init(nullptr));
    if (!FMysql)
        throw Error(QStringLiteral("MySQL: out of memory"));
    mysql_options(FMysql.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(FMysql.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeouts.connectSeconds);
    mysql_options(FMysql.get(), MYSQL_OPT_READ_TIMEOUT, &timeouts.readSeconds);
    mysql_options(FMysql.get(), MYSQL_OPT_WRITE_TIMEOUT, &timeouts.writeSeconds);
    mysql_options(FMysql.get(), MYSQL_OPT_NONBLOCK, nullptr); // for the tick's question; statements still block
    const QByteArray host = server.host.toUtf8(), user = login.user.toUtf8(), password = login.password.toUtf8(),
                     database = login.database.toUtf8();
    // CLIENT_FOUND_ROWS: an UPDATE reports the rows its condition matched, also those it left as they were.
    if (!mysql_real_connect(FMysql.get(), host.isEmpty() ? nullptr : host.constData(), user.constData(),
                            password.constData(), database.isEmpty() ? nullptr : database.constData(),
                            unsigned(server.port), nullptr, CLIENT_FOUND_ROWS)) // an UPDATE counts the rows it matched
        fail();
}

// On a Galera node a write committed on another node arrives a moment later: reads and updates wait until the
// node has applied what the cluster committed before them, so a workstation sees what any other has saved.
// Which tables cannot roll back is asked once here, for the writes that must not stay half done.
void MysqlDriver::setUpSession()
{
    LastColumn galera;
    query(QStringLiteral("SHOW VARIABLES LIKE 'wsrep_on'"), {}, galera);
    FGalera = galera.values.contains(QLatin1String("ON"), Qt::CaseInsensitive);
    if (FGalera) {
        if (!nodeReady())
            throw Error(QString::fromUtf8(NodeNotReady), ER_UNKNOWN_COM_ERROR, ErrorKind::NotReady);
        exec(QStringLiteral("SET SESSION wsrep_sync_wait = 3"), {});
    }
    FNonTransactional.clear();
    LastColumn tables;
    query(QStringLiteral("SELECT t.TABLE_NAME FROM information_schema.TABLES t\n"
                         "JOIN information_schema.ENGINES e ON e.ENGINE = t.ENGINE\n"
                         "WHERE t.TABLE_SCHEMA = DATABASE() AND e.TRANSACTIONS <> 'YES'"),
          {}, tables);
    for (const QString& table : tables.values)
        FNonTransactional << table.toLower();
}

MysqlDriver::~MysqlDriver()
{
    FCache.clear();
}

void MysqlDriver::fail()
{
    failWith(mysql_errno(FMysql.get()), QString::fromUtf8(mysql_error(FMysql.get())));
}

void MysqlDriver::failStatement(MYSQL_STMT* stmt)
{
    failWith(mysql_stmt_errno(stmt), QString::fromUtf8(mysql_stmt_error(stmt)));
}

// A link that broke stays broken, so that every later statement reports the loss at once.
void MysqlDriver::failWith(unsigned errorNumber, const QString& message)
{
    const ErrorKind kind = kindOfMysqlError(errorNumber);
    if (kind == ErrorKind::LinkLost)
        FLoss = message;
    throw Error(message, int(errorNumber), kind);
}

int MysqlDriver::serverIndex() const
{
    return FServer;
}

QStringList MysqlDriver::nonTransactionalTables() const
{
    return FNonTransactional;
}

bool MysqlDriver::lost() const
{
    return !FLoss.isEmpty();
}

QString MysqlDriver::lossMessage() const
{
    return FLoss;
}

// Any failed ping counts as a lost link: the server does not answer the cheapest question there is. A Galera node
// that answers but lost the cluster refuses every statement on a table; it counts as lost too, so that the program
// goes on through a node that still belongs to it.
void MysqlDriver::ping(unsigned seconds)
{
    if (!pingWithin(FMysql.get(), seconds)) {
        const QString message = QString::fromUtf8(mysql_error(FMysql.get()));
        FLoss = message.isEmpty() ? QStringLiteral("MySQL server has gone away") : message;
        return;
    }
    try {
        if (FGalera && !nodeReady())
            FLoss = QString::fromUtf8(NodeNotReady);
    } catch (const Error& error) { // the link broke between the ping and the question: a loss like any other
        FLoss = QString::fromUtf8(error.what());
    }
}

bool MysqlDriver::nodeReady()
{
    LastColumn ready;
    query(QStringLiteral("SHOW STATUS LIKE 'wsrep_ready'"), {}, ready);
    return ready.values.contains(QLatin1String("ON"), Qt::CaseInsensitive);
}

MysqlDriver::Statement& MysqlDriver::prepare(const QString& sql)
{
    if (Statement* cached = FCache.find(sql))
        return *cached;
    NamedParams parsed = NamedParams::parse(sql);
    auto statement = std::make_unique<Statement>();
    statement->stmt.reset(mysql_stmt_init(FMysql.get()));
    if (!statement->stmt)
        fail();
    MYSQL_STMT* stmt = statement->stmt.get();
    const bool inTransaction = FGalera && (serverStatus() & SERVER_STATUS_IN_TRANS) != 0;
    if (mysql_stmt_prepare(stmt, parsed.sql.constData(), static_cast<unsigned long>(parsed.sql.size())) != 0)
        failStatement(stmt);
    statement->names = parsed.names;
    Statement& prepared = *FCache.insert(sql, std::move(statement));
    if (inTransaction)
        requireOpenTransaction();
    return prepared;
}

unsigned MysqlDriver::serverStatus() const
{
    unsigned status = 0;
    mariadb_get_infov(FMysql.get(), MARIADB_CONNECTION_SERVER_STATUS, &status);
    return status;
}

// A Galera node that aborts a transaction for another node's write while the transaction prepares a statement
// rolls it back without saying so: the prepare succeeds, what follows runs outside any transaction, and its COMMIT
// reports success for nothing, or for half of it. So after a prepare inside a transaction (rare: statements stay
// prepared) the node's next reply tells whether the transaction still stands; one that is gone is the conflict it
// is. (An abort the node does announce comes as the error of this question.)
void MysqlDriver::requireOpenTransaction()
{
    if (mysql_query(FMysql.get(), "DO 0") != 0)
        fail();
    if ((serverStatus() & SERVER_STATUS_IN_TRANS) == 0)
        failWith(ER_LOCK_DEADLOCK, QStringLiteral("Die Transaktion wurde vom Server zurückgenommen: ein anderer "
                                                  "Arbeitsplatz hat dieselben Daten gleichzeitig geändert."));
}

void MysqlDriver::execute(Statement& statement, const Params& params)
{
    MYSQL_STMT* stmt = statement.stmt.get();
    const std::vector<QVariant> values = paramValues(statement.names, params);
    ParamBinds binds(values);
    if (!values.empty() && mysql_stmt_bind_param(stmt, binds.binds.data()))
        failStatement(stmt);
    if (mysql_stmt_execute(stmt) != 0)
        failStatement(stmt);
    FLastInsertId = static_cast<long long>(mysql_stmt_insert_id(stmt));
}

long long MysqlDriver::exec(const QString& sql, const Params& params)
{
    Statement& statement = prepare(sql);
    Run run(*this, sql, statement);
    execute(statement, params);
    return static_cast<long long>(mysql_stmt_affected_rows(statement.stmt.get()));
}

void MysqlDriver::query(const QString& sql, const Params& params, RowSink& sink)
{
    runQuery(sql, params, sink, Rows::Stored);
}

void MysqlDriver::stream(const QString& sql, const Params& params, RowSink& sink)
{
    runQuery(sql, params, sink, Rows::Streamed);
}

// A streamed list is prepared for its run alone: the server, executing a kept statement again, may sort every
// row of a whole-table ORDER BY that its first execution read in index order (at 1,000,000 rows 0.12 s the first
// time, 6 to 8 s every time after). Preparing costs one round trip, nothing beside a list of rows.
void MysqlDriver::runQuery(const QString& sql, const Params& params, RowSink& sink, Rows rows)
{
    Statement& statement = prepare(sql);
    Run run(*this, sql, statement, rows != Rows::Streamed);
    execute(statement, params);
    fetch(statement, sink, rows);
}

void MysqlDriver::fetch(Statement& statement, RowSink& sink, Rows rows)
{
    MYSQL_STMT* stmt = statement.stmt.get();
    std::unique_ptr<MYSQL_RES, FreeResult> meta(mysql_stmt_result_metadata(stmt));
    if (!meta) {
        sink.columns({});
        return;
    }
    const unsigned count = mysql_num_fields(meta.get());
    const MYSQL_FIELD* fields = mysql_fetch_fields(meta.get());
    std::vector<ResultColumn> columns;
    for (unsigned i = 0; i < count; ++i)
        columns.push_back(describe(fields[i]));
    sink.columns(columns);

    ResultBinds result(fields, count);
    if (mysql_stmt_bind_result(stmt, result.binds.data()))
        failStatement(stmt);
    if (rows == Rows::Stored && mysql_stmt_store_result(stmt)) {
        statement.rowsFailed = true;
        failStatement(stmt);
    }
    std::vector<RawValue> values(count);
    int rc;
    while ((rc = mysql_stmt_fetch(stmt)) == 0 || rc == MYSQL_DATA_TRUNCATED) {
        for (unsigned i = 0; i < count; ++i) {
            RawValue& v = values[i];
            v = RawValue();
            if (result.nulls[i])
                continue;
            MYSQL_BIND& b = result.binds[i];
            if (b.buffer_type == MYSQL_TYPE_LONGLONG) {
                v.type = RawValue::Type::Integer;
                v.integer = result.integers[i];
            } else if (b.buffer_type == MYSQL_TYPE_DOUBLE) {
                v.type = RawValue::Type::Float;
                v.real = result.reals[i];
            } else if (b.buffer_type == MYSQL_TYPE_DATETIME) {
                v = rawDateTime(result.times[i]);
            } else {
                unsigned long length = result.lengths[i];
                const char* data = result.texts[i].constData();
                if (length > b.buffer_length) {
                    // A long value arrived cut to the buffer: fetch it whole into a buffer of its size.
                    QByteArray& whole = result.longTexts[i];
                    whole.resize(qsizetype(length));
                    MYSQL_BIND column = b;
                    column.buffer = whole.data();
                    column.buffer_length = length;
                    if (mysql_stmt_fetch_column(stmt, &column, i, 0))
                        failStatement(stmt);
                    data = whole.constData();
                }
                v.type = b.buffer_type == MYSQL_TYPE_BLOB ? RawValue::Type::Blob : RawValue::Type::Text;
                v.data = data;
                v.size = int(length);
            }
        }
        sink.rawRow(values.data(), int(count));
    }
    if (rc != MYSQL_NO_DATA) {
        statement.rowsFailed = rows == Rows::Streamed; // the rest of the rows may still be on their way
        failStatement(stmt);
    }
}

long long MysqlDriver::lastInsertId() const
{
    return FLastInsertId;
}

} // namespace db
