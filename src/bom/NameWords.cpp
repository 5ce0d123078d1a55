#include "bom/NameWords.h"

#include "bom/PartValue.h"
#include "db/Error.h"
#include "db/Rows.h"
#include "db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace bom {

namespace {

// A log row that stands for every component: the table is new, or was kept without its triggers.
constexpr int AllComponents = -1;
// Rows of one INSERT, four values each. SQLite finds a parameter's name by a walk over all of them (with 100 rows a
// statement, a sixth of the first filling went into that walk); a server wants few round trips.
int rowsPerInsert(const db::Connection& DB)
{
    return DB.isSqlite() ? 16 : 100;
}
constexpr int IdsPerStatement = 500;

struct Trigger
{
    const char* name;
    const char* sqlite;
    const char* mysql;
};

// A name, a component's key, a stock entry's component or package written: the components whose words change.
const Trigger Triggers[] = {
    {"bauteil_wort_bauteil_ai",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_bauteil_ai AFTER INSERT ON bauteil BEGIN "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (NEW.ID); END",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_bauteil_ai AFTER INSERT ON bauteil FOR EACH ROW "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (NEW.ID)"},
    {"bauteil_wort_bauteil_au",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_bauteil_au AFTER UPDATE OF ID, Bezeichnung ON bauteil "
     "WHEN OLD.ID IS NOT NEW.ID OR OLD.Bezeichnung IS NOT NEW.Bezeichnung BEGIN "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (OLD.ID), (NEW.ID); END",
     // Compared as bytes: the column's collation takes "µ" and "u", "R" and "r" alike, the words do not.
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_bauteil_au AFTER UPDATE ON bauteil FOR EACH ROW "
     "IF NOT (OLD.ID <=> NEW.ID AND BINARY OLD.Bezeichnung <=> BINARY NEW.Bezeichnung) THEN "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (OLD.ID), (NEW.ID); END IF"},
    {"bauteil_wort_bauteil_ad",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_bauteil_ad AFTER DELETE ON bauteil BEGIN "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (OLD.ID); END",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_bauteil_ad AFTER DELETE ON bauteil FOR EACH ROW "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (OLD.ID)"},
    {"bauteil_wort_lager_ai",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_lager_ai AFTER INSERT ON bauteillager BEGIN "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (NEW.Bauteil_ID); END",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_lager_ai AFTER INSERT ON bauteillager FOR EACH ROW "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (NEW.Bauteil_ID)"},
    // Not for a booking: it writes the quantity only.
    {"bauteil_wort_lager_au",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_lager_au AFTER UPDATE OF Bauteil_ID, Case_ID ON bauteillager "
     "WHEN OLD.Bauteil_ID IS NOT NEW.Bauteil_ID OR OLD.Case_ID IS NOT NEW.Case_ID BEGIN "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (OLD.Bauteil_ID), (NEW.Bauteil_ID); END",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_lager_au AFTER UPDATE ON bauteillager FOR EACH ROW "
     "IF NOT (OLD.Bauteil_ID <=> NEW.Bauteil_ID AND OLD.Case_ID <=> NEW.Case_ID) THEN "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (OLD.Bauteil_ID), (NEW.Bauteil_ID); END IF"},
    {"bauteil_wort_lager_ad",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_lager_ad AFTER DELETE ON bauteillager BEGIN "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (OLD.Bauteil_ID); END",
     "CREATE TRIGGER IF NOT EXISTS bauteil_wort_lager_ad AFTER DELETE ON bauteillager FOR EACH ROW "
     "INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (OLD.Bauteil_ID)"},
};

const char* const Tables[] = {"bauteil_wort", "bauteil_wort_neu"};

QString quotedList(const auto& names)
{
    QStringList quoted;
    for (const char* name : names)
        quoted << QStringLiteral("'%1'").arg(QLatin1String(name));
    return quoted.join(u',');
}

// Tables and triggers all there: one question, whose answer no row count changes (on a server the triggers of
// the two tables only: the server reads the trigger files of the tables it is asked about).
bool complete(db::Connection& DB)
{
    const QString tables = quotedList(Tables), triggers = quotedList([] {
                                                   std::vector<const char*> names;
                                                   for (const Trigger& trigger : Triggers)
                                                       names.push_back(trigger.name);
                                                   return names;
                                               }());
    const QString sql =
        DB.isSqlite()
            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE (type = 'table' AND name IN (%1)) OR "
                             "(type = 'trigger' AND name IN (%2))")
                  .arg(tables, triggers)
            : QStringLiteral("SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_NAME IN (%1)) + (SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE "
                             "TRIGGER_SCHEMA = DATABASE() AND EVENT_OBJECT_TABLE IN ('bauteil', 'bauteillager') AND "
                             "TRIGGER_NAME IN (%2))")
                  .arg(tables, triggers);
    return db::queryValue(DB, sql).toInt() == int(std::size(Tables) + std::size(Triggers));
}

// The names are ordered as the component names are: the name column has their character set and collation.
QString mysqlNameType(db::Connection& DB)
{
    const std::vector<db::Row> rows =
        db::queryRows(DB, QStringLiteral("SELECT CHARACTER_SET_NAME, COLLATION_NAME FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'bauteil' AND "
                                         "COLUMN_NAME = 'Bezeichnung'"));
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (rows.empty() || !identifier.match(rows[0][0].toString()).hasMatch() ||
        !identifier.match(rows[0][1].toString()).hasMatch())
        return QStringLiteral("VARCHAR(100)");
    return QStringLiteral("VARCHAR(100) CHARACTER SET %1 COLLATE %2").arg(rows[0][0].toString(), rows[0][1].toString());
}

// What else the check reads of the lines' components, through an index instead of every row: the supplier entries
// by order number, the orders by component.
const QString BestellNrIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS bauteiladr_BestellNr_IX ON bauteiladr(BestellNr)");
const QString OrdersIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS bestellen_Bauteil_ID_IX ON bestellen(Bauteil_ID)");

QStringList tableStatements(db::Connection& DB)
{
    if (DB.isSqlite())
        return {QStringLiteral("CREATE TABLE IF NOT EXISTS bauteil_wort (Wort TEXT NOT NULL, Bauteil_ID INTEGER NOT "
                               "NULL, Name TEXT NOT NULL, Faelle TEXT, PRIMARY KEY (Wort, %1)) WITHOUT ROWID")
                    .arg(nameOrder(DB, QStringLiteral("Name"), QStringLiteral("Bauteil_ID"))),
                QStringLiteral("CREATE INDEX IF NOT EXISTS bauteil_wort_Bauteil_ID_IX ON bauteil_wort(Bauteil_ID)"),
                QStringLiteral("CREATE TABLE IF NOT EXISTS bauteil_wort_neu (ID INTEGER NOT NULL PRIMARY KEY "
                               "AUTOINCREMENT, Bauteil_ID INTEGER)"),
                BestellNrIndex, OrdersIndex};
    // The words compared as bytes, without the padding of trailing blanks: exactly as the check compares them. Each
    // word's rows in the order of the names: a check reads them without sorting.
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS bauteil_wort (Wort VARCHAR(100) CHARACTER SET utf8mb4 COLLATE "
                           "utf8mb4_nopad_bin NOT NULL, Bauteil_ID INT NOT NULL, Name %1 NOT NULL, Faelle TEXT, "
                           "PRIMARY KEY (Wort, Name, Bauteil_ID), KEY bauteil_wort_Bauteil_ID_IX (Bauteil_ID)) "
                           "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4")
                .arg(mysqlNameType(DB)),
            QStringLiteral("CREATE TABLE IF NOT EXISTS bauteil_wort_neu (ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                           "Bauteil_ID INT) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"),
            BestellNrIndex, OrdersIndex};
}

// Outside a transaction (a server commits on each of these). The log row for every component comes after the
// triggers: what was written before them, the rebuild reads.
void create(db::Connection& DB)
{
    for (const QString& statement : tableStatements(DB))
        DB.exec(statement);
    for (const Trigger& trigger : Triggers)
        DB.exec(QString::fromLatin1(DB.isSqlite() ? trigger.sqlite : trigger.mysql));
    DB.exec(QStringLiteral("INSERT INTO bauteil_wort_neu (Bauteil_ID) VALUES (%1)").arg(AllComponents));
}

void execIn(db::Connection& DB, const QString& sql, const QVariantList& values)
{
    for (qsizetype from = 0; from < values.size(); from += IdsPerStatement) {
        db::Params params;
        QStringList names;
        for (qsizetype i = from; i < std::min(values.size(), from + IdsPerStatement); ++i) {
            names << QStringLiteral(":i%1").arg(i - from);
            params.emplace_back(names.last().mid(1), values[i]);
        }
        DB.exec(sql.arg(names.join(u',')), params);
    }
}

// The rows of the given components, or of all, written in statements of many rows.
class WordWriter
{
public:
    explicit WordWriter(db::Connection& DB) : DB(DB), FRowsPerInsert(rowsPerInsert(DB)) {}

    void write(const QVariantList& ids, bool all)
    {
        if (all) {
            writeAll();
            return;
        }
        readCases(QStringLiteral("SELECT Bauteil_ID, Case_ID FROM bauteillager WHERE Bauteil_ID IN (%1)"), ids);
        std::vector<std::pair<int, QString>> names;
        db::forEachRowIn(DB, QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE ID IN (%1)"), ids,
                         [&](const db::Row& row) { names.emplace_back(row[0].toInt(), row[1].toString()); });
        writeNames(names);
        flush();
    }

private:
    // Every component, a range of keys at a time: memory holds one range, not every name of a large inventory.
    void writeAll()
    {
        constexpr int NamesAtOnce = 20000;
        for (int after = 0;;) {
            std::vector<std::pair<int, QString>> names;
            db::forEachRow(DB,
                           QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE ID > :after ORDER BY ID LIMIT %1")
                               .arg(NamesAtOnce),
                           {{QStringLiteral("after"), after}},
                           [&](const db::Row& row) { names.emplace_back(row[0].toInt(), row[1].toString()); });
            if (names.empty())
                break;
            FCases.clear();
            db::forEachRow(DB,
                           QStringLiteral("SELECT Bauteil_ID, Case_ID FROM bauteillager WHERE Bauteil_ID > :after "
                                          "AND Bauteil_ID <= :last"),
                           {{QStringLiteral("after"), after}, {QStringLiteral("last"), names.back().first}},
                           [&](const db::Row& row) { addCase(row[0].toInt(), row[1].toInt()); });
            writeNames(names);
            after = names.back().first;
        }
        flush();
    }

    void writeNames(const std::vector<std::pair<int, QString>>& names)
    {
        for (const auto& [id, text] : names)
            if (!text.isEmpty())
                for (const QString& key : nameWordKeys(text))
                    add(key, id, text);
    }

    void readCases(const QString& sql, const QVariantList& ids)
    {
        db::forEachRowIn(DB, sql, ids, [&](const db::Row& row) { addCase(row[0].toInt(), row[1].toInt()); });
    }

    void addCase(int component, int caseId)
    {
        QString& cases = FCases[component];
        cases += (cases.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(caseId);
    }

    void add(const QString& key, int id, const QString& name)
    {
        const QString n = QString::number(FRows);
        FValues << QStringLiteral("(:w%1, :b%1, :n%1, :f%1)").arg(n);
        FParams.emplace_back(u'w' + n, key);
        FParams.emplace_back(u'b' + n, id);
        FParams.emplace_back(u'n' + n, name);
        FParams.emplace_back(u'f' + n, FCases.value(id));
        if (++FRows == FRowsPerInsert)
            flush();
    }

    void flush()
    {
        if (FRows == 0)
            return;
        DB.exec(QStringLiteral("INSERT INTO bauteil_wort (Wort, Bauteil_ID, Name, Faelle) VALUES ") +
                    FValues.join(u','),
                FParams);
        FValues.clear();
        FParams.clear();
        FRows = 0;
    }

    db::Connection& DB;
    const int FRowsPerInsert;
    QHash<int, QString> FCases; // the Case_IDs of each component's stock entries
    QStringList FValues;
    db::Params FParams;
    int FRows = 0;
};

// The noted components' words anew, and their notes gone, in one transaction: a note written meanwhile stays for
// the next check (the notes are removed by their keys, not up to a key: on a server a note with a smaller key can
// commit later).
void catchUp(db::Connection& DB)
{
    db::retryTransaction([&] {
        db::Transaction transaction(DB);
        QVariantList notes, components;
        QSet<int> seen;
        bool all = false;
        db::forEachRow(DB, QStringLiteral("SELECT ID, Bauteil_ID FROM bauteil_wort_neu"), {}, [&](const db::Row& row) {
            notes << row[0];
            const int component = row[1].toInt();
            all = all || component == AllComponents;
            if (!seen.contains(component)) {
                seen.insert(component);
                components << component;
            }
        });
        if (notes.isEmpty())
            return;
        if (all)
            DB.exec(QStringLiteral("DELETE FROM bauteil_wort"));
        else
            execIn(DB, QStringLiteral("DELETE FROM bauteil_wort WHERE Bauteil_ID IN (%1)"), components);
        WordWriter(DB).write(components, all);
        execIn(DB, QStringLiteral("DELETE FROM bauteil_wort_neu WHERE ID IN (%1)"), notes);
        transaction.commit();
    });
}

} // namespace

QStringList nameWordKeys(QStringView name)
{
    QStringList keys;
    const auto add = [&keys](char16_t kind, const QString& text) {
        const QString key = QChar(kind) + text;
        if (!keys.contains(key))
            keys << key;
    };
    if (name.isEmpty())
        return keys;
    add(NameWordKeys::Name, name.toString().toLower());
    for (const QStringView word : name.tokenize(u' ', Qt::SkipEmptyParts)) {
        add(NameWordKeys::Word, word.toString().toLower());
        if (word[0].isDigit() && mayBeValue(word))
            if (const QString normal = normalisedValue(word.toString()); !normal.isEmpty())
                add(NameWordKeys::Normal, normal);
    }
    return keys;
}

bool useNameWords(db::Connection& DB, NameSource source)
{
    if (source == NameSource::EveryName)
        return false;
    const bool writing = source == NameSource::Words;
    try {
        if (!complete(DB)) {
            if (!writing)
                return false;
            create(DB);
        }
        const bool noted =
            db::queryValue(DB, QStringLiteral("SELECT COUNT(*) FROM (SELECT ID FROM bauteil_wort_neu LIMIT 1) n"))
                .toInt() > 0;
        if (noted && !writing)
            return false;
        if (noted)
            catchUp(DB);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

QString nameOrder(db::Connection& DB, const QString& name, const QString& key)
{
    // A server's name index is unique under the column's collation: a second column would make it sort every row.
    if (!DB.isSqlite())
        return name;
    // SQLite reads the names in order through the index of the names ignoring case where there is one (the
    // program makes it at its first start), else through the unique one.
    const bool ignoringCase = db::queryValue(DB, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                                                "'index' AND name = 'bauteil_Bezeichnung_NC'"))
                                  .toInt() > 0;
    return ignoringCase ? name + QStringLiteral(" COLLATE NOCASE, ") + key : name + QStringLiteral(", ") + key;
}

} // namespace bom
