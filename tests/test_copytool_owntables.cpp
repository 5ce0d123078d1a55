// teilvorrat-copy and the program's own tables (the BOM check's assignments and builds, the stock ledger): compared
// like the nine, emptied with them by --replace. The target on each engine, the source on the other.

#include "bom/BomTables.h"
#include "copytool_fixture.h"
#include "db/OwnTables.h"
#include "db/Rows.h"
#include "stock/Ledger.h"

using namespace copytest;

namespace {

// Contents given to the source's own tables. The rows hang together: build 1 has two postings, and
// ledger entry 1 names that build in Beleg. The second lagerbuch row leaves out Bauteil_ID,
// Kiste_ID, Beleg and other columns, so incomplete rows are copied and compared as well as full
// ones, and the quotes and umlauts have to survive the change of engine.
const std::vector<TableRows>& ownRows()
{
    static const std::vector<TableRows> rows = {
        {"bom_zuordnung",
         {{{"ID", 1},
           {"Wert", QStringLiteral("NE555P")},
           {"Footprint", QStringLiteral("Package_DIP:DIP-8_W7.62mm")},
           {"MPN", QStringLiteral("")},
           {"Bauteil_ID", 1},
           {"AendDatum", at(2024, 5, 1, 10, 0, 0)}}}},
        {"bom_bau",
         {{{"ID", 1},
           {"Platine", QStringLiteral("Blinker „klein“")},
           {"Datei", QStringLiteral("blinker.csv")},
           {"Anzahl", 2},
           {"Zurueck", 0},
           {"AendDatum", at(2024, 5, 2, 11, 30, 0)}}}},
        {"bom_bau_posten",
         {{{"ID", 1}, {"Bau_ID", 1}, {"Bauteil_ID", 1}, {"BauteilLager_ID", 9}, {"Menge", 2}},
          {{"ID", 2}, {"Bau_ID", 1}, {"Bauteil_ID", 40}, {"BauteilLager_ID", 10}, {"Menge", 8}}}},
        {"lagerbuch",
         {{{"ID", 1},
           {"BauteilLager_ID", 9},
           {"Bauteil_ID", 1},
           {"Kiste_ID", 2},
           {"Bauteil", QStringLiteral("NE555P")},
           {"Menge_alt", 4},
           {"Menge_neu", 2},
           {"Art", QStringLiteral("Bau")},
           {"Beleg", QStringLiteral("Bau 1")},
           {"Arbeitsplatz", QStringLiteral("Lötplatz „Süd“")}},
          {{"ID", 2}, {"BauteilLager_ID", 9}, {"Menge_alt", 2}, {"Menge_neu", 5}, {"Art", QStringLiteral("Zugang")}}}},
    };
    return rows;
}

// What an earlier copy or the BOM check left in the target: one key the source has too, others it lacks.
const std::vector<TableRows>& oldOwnRows()
{
    // Only ID 1 in bom_zuordnung also occurs in ownRows(); 7, 3, 5 and 8 do not. A copy that
    // inserted without emptying would meet ID 1 twice, and one that merely overwrote equal keys
    // would leave the others behind.
    static const std::vector<TableRows> rows = {
        {"bom_zuordnung",
         {{{"ID", 1}, {"Wert", QStringLiteral("alt")}}, {{"ID", 7}, {"Wert", QStringLiteral("alt 7")}}}},
        {"bom_bau", {{{"ID", 3}, {"Platine", QStringLiteral("alt")}}}},
        {"bom_bau_posten", {{{"ID", 5}, {"Bau_ID", 3}, {"Menge", 1}}}},
        {"lagerbuch", {{{"ID", 8}, {"Art", QStringLiteral("alt")}}}},
    };
    return rows;
}

// The four tables with no rows, which is what the target must hold after a replace from a source
// that has no own tables.
const std::vector<TableRows> NoOwnRows = {
    {"bom_zuordnung", {}}, {"bom_bau", {}}, {"bom_bau_posten", {}}, {"lagerbuch", {}}};

// The parameter is the target's engine and the source gets the opposite one, so each copy here
// crosses from one engine to the other.
class CopyOwnTables : public ::testing::TestWithParam<Engine>
{
protected:
    static Engine other(Engine engine) { return engine == Engine::Sqlite ? Engine::Mysql : Engine::Sqlite; }
    // The tables are made before they are filled. The replace test calls this twice on the same
    // target, so both ensure calls also have to work where the tables already exist.
    static void addOwnRows(TestDatabase& database, const std::vector<TableRows>& rows)
    {
        bom::ensureBomTables(database.connection());
        stock::ensureLedger(database.connection());
        fill(database.connection(), rows);
    }
    // Takes the options by value so that the two addresses can be appended; the source comes
    // before the target.
    ToolRun copy(QStringList options) { return runCopy(options << address(source) << address(target)); }
    // With --yes the tool does not wait for an answer before it empties a target that holds data.
    ToolRun replace() { return copy({QStringLiteral("--replace"), QStringLiteral("--yes"), QStringLiteral("-q")}); }

    TestDatabase target{GetParam()};
    TestDatabase source{other(GetParam())};
};

TEST_P(CopyOwnTables, VerifyComparesTheOwnTablesAndNamesTheOneThatDiffers)
{
    fill(source.connection(), sampleData());
    addOwnRows(source, ownRows());
    // The target is still empty, so this first copy goes through without --replace.
    const ToolRun copied = copy({QStringLiteral("-q")});
    ASSERT_EQ(copied.exitCode, 0) << copied.all().toStdString();
    expectData(target.connection(), ownRows());

    struct Case
    {
        const char* change; // on the target
        const char* message;
    };
    // Each case damages one table, by a changed number, a changed text, deleted rows or a dropped
    // table. A dropped table is reported like an empty one: two rows in the source, none in the
    // target.
    for (const Case& c :
         {Case{"UPDATE bom_bau_posten SET Menge = 3 WHERE ID = 2", "Tabelle bom_bau_posten weicht ab"},
          Case{"UPDATE bom_bau SET Platine = 'Blinker' WHERE ID = 1", "Tabelle bom_bau weicht ab"},
          Case{"DELETE FROM bom_zuordnung", "Tabelle bom_zuordnung weicht ab: Quelle 1 Zeilen, Ziel 0 Zeilen"},
          Case{"UPDATE lagerbuch SET Menge_neu = 6 WHERE ID = 2", "Tabelle lagerbuch weicht ab"},
          Case{"DROP TABLE bom_bau_posten", "Tabelle bom_bau_posten weicht ab: Quelle 2 Zeilen, Ziel 0 Zeilen"}}) {
        SCOPED_TRACE(c.change);
        // Restores the target before each change. Without it the damage of the case before would
        // remain, and the table named could be the wrong one.
        const ToolRun again = replace();
        ASSERT_EQ(again.exitCode, 0) << again.all().toStdString();
        target.connection().exec(QLatin1String(c.change));
        const ToolRun differs = copy({QStringLiteral("--verify")});
        // A difference has an exit status of its own, 3, apart from the 1 of a refused copy.
        EXPECT_EQ(differs.exitCode, 3) << differs.all().toStdString();
        EXPECT_TRUE(differs.out.contains(QLatin1String(c.message))) << differs.out.toStdString();
    }
}

TEST_P(CopyOwnTables, ReplaceEmptiesTheTargetsOwnTablesToo)
{
    fill(source.connection(), sampleData());
    // A row in one of the ordinary tables as well, so that the replace has both kinds of table to
    // empty.
    fill(target.connection(), {{"kiste", {{{"ID", 1}, {"Bezeichnung", QStringLiteral("alt")}}}}});
    addOwnRows(target, oldOwnRows());

    // Without --replace a target that holds data is refused. The message counts the rows of each
    // table, here the two old assignments, and nothing in the target may have changed.
    const ToolRun refused = copy({});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("bom_zuordnung: 2 Zeilen"))) << refused.err.toStdString();
    expectData(target.connection(), oldOwnRows());

    // A source without own tables: the target's old assignments and builds referred to records that are gone.
    const ToolRun withoutOwn = replace();
    ASSERT_EQ(withoutOwn.exitCode, 0) << withoutOwn.all().toStdString();
    expectData(target.connection(), sampleData());
    expectData(target.connection(), NoOwnRows);

    // A source with own tables whose keys meet old ones.
    addOwnRows(target, oldOwnRows());
    // Now the source has an assignment with ID 1, the key the target's old row uses. The copy
    // succeeds only if the old rows are gone before the new ones are written.
    addOwnRows(source, ownRows());
    const ToolRun withOwn = replace();
    ASSERT_EQ(withOwn.exitCode, 0) << withOwn.all().toStdString();
    expectData(target.connection(), sampleData());
    expectData(target.connection(), ownRows());
}

// The copy tool finds the features' tables only through the registering objects it is linked with: a feature whose
// library it lacks would be left out without a word. Every table the program registers, with a row of a value per
// column, arrives in the target.
TEST_P(CopyOwnTables, EveryTableTheProgramRegistersIsCopied)
{
    QStringList registered;
    for (const db::OwnTable* own : db::ownTables()) {
        const db::SchemaTable& table = own->schema;
        registered << QLatin1String(table.name);
        // The second argument selects the SQL dialect, which has to be the source's because the
        // statements run there.
        for (const QString& statement : db::createStatements(table, source.engine() == Engine::Sqlite))
            source.connection().exec(statement);
        Row row;
        for (const db::SchemaColumn& column : table.columns) {
            const QLatin1String type(column.sqliteType);
            // The value follows the declared SQLite type: INTEGER gives 1, REAL or DATETIME gives
            // a date and time, and anything else the text "x". REAL therefore counts as a point in
            // time here, not as a plain number.
            const bool dateTime = type == QLatin1String("REAL") || type == QLatin1String("DATETIME");
            row.emplace_back(column.name, type.startsWith(QLatin1String("INTEGER")) ? QVariant(1)
                                          : dateTime                                ? QVariant(at(2024, 5, 1, 10, 0, 0))
                                                                                    : QVariant(QStringLiteral("x")));
        }
        insertRow(source.connection(), table.name, row);
    }
    // The loop above covers just what is registered in this test program, so it would pass over a
    // table whose library is not linked in. This list of names catches that.
    for (const char* table : {"bom_zuordnung", "bom_bau", "bom_bau_posten", "lagerbuch", "mindestbestand", "inventur",
                              "inventur_posten", "scan_buchung", "tv_schluessel", "bauteil_hersteller"})
        EXPECT_TRUE(registered.contains(QLatin1String(table))) << table << " is not registered";

    const ToolRun copied = copy({QStringLiteral("-q")});
    ASSERT_EQ(copied.exitCode, 0) << copied.all().toStdString();
    for (const QString& table : registered) {
        // Asserted first because counting the rows of a table that does not exist would end in a
        // database error instead of a clear failure.
        ASSERT_TRUE(db::tableExists(target.connection(), table)) << table.toStdString();
        EXPECT_EQ(db::queryValue(target.connection(), QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table)).toInt(),
                  1)
            << table.toStdString();
    }
}

TV_ON_BOTH_ENGINES(CopyOwnTables);

} // namespace
