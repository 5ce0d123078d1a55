/*
 * Turns fuzz input into a row filter on a small SQLite table and compares the number of rows the
 * dataset then shows with a count taken beforehand, row by row. The table, its connection and the
 * open dataset are built on the first input and shared by the later ones, so a run has to leave
 * the filter off. Broken expectations go to fuzz::fail, which aborts and so never reaches the
 * handler for refused expressions.
 */
#include "FuzzFile.h"

#include "db/Dataset.h"
#include "db/Error.h"
#include "db/FilterExpression.h"

#include <QTemporaryDir>

namespace {

// A few rows whose texts hold the characters the expression treats specially.
struct Rows
{
    // Members are destroyed in reverse order: the dataset first, then the connection it was made
    // on, then the folder holding the database file.
    QTemporaryDir dir;
    db::Connection connection;
    std::unique_ptr<db::Dataset> dataset;

    Rows()
    {
        connection.protocol = QStringLiteral("sqlite-3");
        connection.database = dir.filePath(QStringLiteral("fuzz.db"));
        connection.sqlHourGlass = false;
        connection.connect();
        connection.exec(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, Name VARCHAR(40), Pins INTEGER, "
                                       "Preis REAL)"));
        const char* names[] = {"DIL8", "it's", "a b", "", "=", "''", "Ä", "dil8"};
        int pins = 0;
        for (const char* name : names)
            connection.exec(QStringLiteral("INSERT INTO t (Name, Pins, Preis) VALUES (:n, :p, :r)"),
                            {{QStringLiteral("n"), QString::fromUtf8(name)},
                             {QStringLiteral("p"), pins % 3 ? QVariant(pins) : QVariant()},
                             {QStringLiteral("r"), pins * 0.5}});
        dataset = std::make_unique<db::Dataset>(connection, QStringLiteral("qFuzz"));
        dataset->setSql(QStringLiteral("SELECT * FROM t ORDER BY ID"));
        dataset->open();
    }
};

int matchingRows(const db::Dataset& dataset, const db::FilterExpression& filter)
{
    int count = 0;
    for (int row = 0; row < dataset.recordCount(); ++row) {
        const db::Dataset::RowScope scope(dataset, row);
        // An empty value matches nothing, even though one row has an empty Name. The comparison is
        // exact: for the field Name and the value DIL8 the count is 1, because the row dil8
        // differs in case.
        count += !filter.value.isEmpty() && dataset.field(filter.fieldIndex).asString() == filter.value ? 1 : 0;
    }
    return count;
}

} // namespace

// Any expression: a bad one is refused with db::Error and leaves every row in view; a good one shows
// exactly the rows whose field text equals the value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Rows rows;
    db::Dataset& dataset = *rows.dataset;
    const int all = dataset.recordCount();
    const QString expression = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const db::FilterExpression filter = db::FilterExpression::parse(expression, dataset);
        if (filter.fieldIndex < 0 || filter.fieldIndex >= dataset.fieldCount())
            fuzz::fail("the expression names a field the dataset does not have");
        // Counted while the filter is still off, since recordCount() covers just the rows in view.
        const int expected = matchingRows(dataset, filter);
        dataset.setFilter(expression);
        dataset.setFiltered(true);
        if (dataset.recordCount() != expected)
            fuzz::fail("the filter shows other rows than those that match");
        dataset.setFiltered(false);
    } catch (const db::Error&) {
        if (dataset.filtered())
            fuzz::fail("a refused expression filters");
    }
    if (dataset.recordCount() != all)
        fuzz::fail("the rows in view are not all rows once the filter is off");
    return 0;
}
