// The table of the components' name words that the BOM check reads instead of every name: kept by every write,
// also one behind the program's back, and giving exactly the matches of the pass over every name; on a real SQLite
// file, a real MariaDB server and the Galera cluster.

#include "bom/BomCheck.h"
#include "bom/BomMatcher.h"
#include "bom/BomReader.h"
#include "bom/Inventory.h"
#include "bom/NameWords.h"
#include "db/Dataset.h"
#include "db/Field.h"
#include "db/OwnTables.h"
#include "db/Rows.h"
#include "support/ClusterEngineTest.h"

#include <atomic>
#include <thread>

using namespace testsupport;

namespace {

// Names that try the rules of the words: case, the spellings of one value, a value carried twice, numbered
// variants, a unit behind the value, non-ASCII letters, a name with blanks around it.
class NameWordsTest : public ClusterEngineTest
{
protected:
    void SetUp() override
    {
        ClusterEngineTest::SetUp();
        p0805 = insert("INSERT INTO `case` (Bezeichnung) VALUES ('0805')");
        p0603 = insert("INSERT INTO `case` (Bezeichnung) VALUES ('0603')");
        dip8 = insert("INSERT INTO `case` (Bezeichnung) VALUES ('DIP-8')");
        radial = insert("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('Radial 2,0', 2.0)");
        for (const auto& [name, package] : std::vector<std::pair<const char*, int>>{{"R 1k 0805", p0805},
                                                                                    {"r 1K 0603", p0603},
                                                                                    {"R 1000 0805-00001", p0805},
                                                                                    {"R 1k 0805-00002", p0805},
                                                                                    {"C 100n 0805", p0805},
                                                                                    {"C 0,1µ 0603", p0603},
                                                                                    {"C 100n 0,1µ 0805 X7R", p0805},
                                                                                    {"Elko 10µ 25V", radial},
                                                                                    {"elko 10u 16V", radial},
                                                                                    {"NE555P", dip8},
                                                                                    {"ne555p-00001", dip8},
                                                                                    {"Übertrager ÜT 1:1", 0},
                                                                                    {" LM358 ", dip8}})
            component(name, package);
    }

    int insert(const char* sql, const db::Params& params = {})
    {
        DB().exec(QString::fromUtf8(sql), params);
        return int(DB().lastInsertId());
    }
    int component(const char* name, int package)
    {
        const int id = insert("INSERT INTO bauteil (Bezeichnung) VALUES (:n)", {{"n", QString::fromUtf8(name)}});
        if (package)
            insert("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Menge) VALUES (:b, :c, 10)",
                   {{"b", id}, {"c", package}});
        return id;
    }
    int idOf(const char* name)
    {
        return db::queryValue(DB(), "SELECT ID FROM bauteil WHERE Bezeichnung = :n", {{"n", QString::fromUtf8(name)}})
            .toInt();
    }
    // The words of a component as the table holds them, with the name and stock packages of each row.
    QStringList wordsOf(int component)
    {
        QStringList words;
        db::forEachRow(DB(), "SELECT Wort, Name, Faelle FROM bauteil_wort WHERE Bauteil_ID = :b ORDER BY Wort",
                       {{"b", component}}, [&](const db::Row& row) {
                           words << row[0].toString() + u'|' + row[1].toString() + u'|' + row[2].toString();
                       });
        return words;
    }
    QStringList expectedWords(const QString& name, const QString& cases)
    {
        QStringList words;
        for (const QString& key : bom::nameWordKeys(name))
            words << key + u'|' + name + u'|' + cases;
        words.sort();
        return words;
    }
    int notes() { return db::queryValue(DB(), "SELECT COUNT(*) FROM bauteil_wort_neu").toInt(); }

    // Each line: "component name|rule|candidate names in order".
    QStringList matches(const bom::BomFile& file, bom::NameSource source)
    {
        const bom::Inventory inventory(DB(), file.lines, source);
        QStringList result;
        for (const bom::BomLine& line : file.lines) {
            const bom::Match match = bom::matchLine(line, inventory);
            QStringList candidates;
            for (const int candidate : match.candidates)
                candidates << nameOf(candidate);
            result << nameOf(match.component) + u'|' + bom::ruleText(match.rule) + u'|' + candidates.join(u',');
        }
        return result;
    }
    QString nameOf(int component)
    {
        return component ? db::queryValue(DB(), "SELECT Bezeichnung FROM bauteil WHERE ID = :id", {{"id", component}})
                               .toString()
                         : QString();
    }
    static bom::BomFile board()
    {
        return bom::parseBom("Refs,Value,Footprint,MPN\n"
                             "R1,1k,Resistor_SMD:R_0805_2012Metric,\n"
                             "R2,1000,Resistor_SMD:R_0603_1608Metric,\n"
                             "R3,1K,,\n"
                             "R4,1k,Resistor_SMD:R_1206_3216Metric,\n"
                             "C1,100n,Capacitor_SMD:C_0805_2012Metric,\n"
                             "C2,0.1uF,Capacitor_SMD:C_0603_1608Metric,\n"
                             "C3,100nF,,\n"
                             "C4,10u,Capacitor_THT:CP_Radial_D5.0mm_P2.00mm,\n"
                             "C5,10µ,,\n"
                             "U1,NE555P,Package_DIP:DIP-8_W7.62mm,\n"
                             "U2,ne555p,Package_SO:SOIC-8_3.9x4.9mm_P1.27mm,\n"
                             "U3,Timer,,NE555P\n"
                             "U4,LM358,Package_DIP:DIP-8_W7.62mm,\n"
                             "T1,üt,,\n"
                             "T2,Übertrager ÜT 1:1,,\n"
                             "X1,nichts,,\n",
                             "worte.csv");
    }

    int p0805 = 0, p0603 = 0, dip8 = 0, radial = 0;
};

// The lines of a board matched through the words and by the pass over every name: the same component, rule and
// candidates in the same order, also after writes the table has to follow.
TEST_P(NameWordsTest, MatchesExactlyAsThePassOverEveryName)
{
    const QStringList everyName = matches(board(), bom::NameSource::EveryName);
    EXPECT_EQ(matches(board(), bom::NameSource::Words), everyName);
    ASSERT_TRUE(db::tableExists(DB(), "bauteil_wort"));
    EXPECT_GT(db::queryValue(DB(), "SELECT COUNT(*) FROM bauteil_wort").toInt(), 30);
    // Several candidates, in the order of the names: the list the user picks from.
    EXPECT_EQ(everyName[7], QStringLiteral("||elko 10u 16V,Elko 10µ 25V")); // literally first, then by value

    DB().exec("UPDATE bauteil SET Bezeichnung = 'R 1k 1206' WHERE Bezeichnung = 'R 1k 0805-00002'");
    DB().exec("DELETE FROM bauteil WHERE Bezeichnung = 'C 100n 0805'");
    component("C 100nF 0805", p0805);
    DB().exec("UPDATE bauteillager SET Case_ID = :c WHERE Bauteil_ID = :b",
              {{"c", p0603}, {"b", idOf("Elko 10µ 25V")}});
    const QStringList afterWrites = matches(board(), bom::NameSource::EveryName);
    EXPECT_NE(afterWrites, everyName);
    EXPECT_EQ(matches(board(), bom::NameSource::Words), afterWrites);
    EXPECT_EQ(notes(), 0);
}

// A check with the words counts as the check over every name does, line by line.
TEST_P(NameWordsTest, ChecksTheBoardAsWithoutTheTable)
{
    const auto rows = [](const bom::BomCheck& check) {
        QStringList all;
        for (const bom::CheckLine& line : check.lines())
            all << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(line.componentName, bom::statusText(line.status))
                       .arg(line.inStock)
                       .arg(line.match.candidates.size())
                       .arg(line.placesText());
        return all;
    };
    const bom::BomCheck everyName(DB(), board(), bom::NameSource::EveryName);
    EXPECT_FALSE(db::tableExists(DB(), "bauteil_wort"));
    const bom::BomCheck kept(DB(), board(), bom::NameSource::WordsWhereCurrent);
    EXPECT_FALSE(db::tableExists(DB(), "bauteil_wort")) << "made by a check that writes nothing";
    const bom::BomCheck words(DB(), board(), bom::NameSource::Words);
    EXPECT_TRUE(db::tableExists(DB(), "bauteil_wort"));
    EXPECT_EQ(rows(words), rows(everyName));
    EXPECT_EQ(rows(kept), rows(everyName));
    EXPECT_EQ(words.summary(), everyName.summary());
}

// Every write of a name or of a stock entry's package is noted in the writer's transaction, whoever writes: the
// program's dataset, or plain SQL behind its back. The next check brings exactly the noted components up to date.
TEST_P(NameWordsTest, TheWordsFollowEveryWriteOfANameOrAStockPackage)
{
    ASSERT_TRUE(bom::useNameWords(DB(), bom::NameSource::Words));
    const int r1k = idOf("R 1k 0805");
    EXPECT_EQ(wordsOf(r1k), expectedWords("R 1k 0805", QString::number(p0805)));
    EXPECT_EQ(notes(), 0);

    // The component page's way: a dataset over the table, edited and posted; then deleted.
    db::Dataset qBauteil(DB(), QStringLiteral("qBauteil"));
    qBauteil.setSql(QStringLiteral("SELECT * FROM bauteil WHERE ID = :id"));
    qBauteil.setParam(QStringLiteral("id"), r1k);
    qBauteil.open();
    qBauteil.edit();
    qBauteil.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("R 4k7 0805"));
    qBauteil.post();
    EXPECT_EQ(notes(), 2); // the component's key before and after
    // A check that writes nothing reads every name while a write is noted, and leaves the note.
    EXPECT_FALSE(bom::useNameWords(DB(), bom::NameSource::WordsWhereCurrent));
    EXPECT_EQ(notes(), 2);
    ASSERT_TRUE(bom::useNameWords(DB(), bom::NameSource::Words));
    EXPECT_TRUE(bom::useNameWords(DB(), bom::NameSource::WordsWhereCurrent));
    EXPECT_EQ(wordsOf(r1k), expectedWords("R 4k7 0805", QString::number(p0805)));
    EXPECT_EQ(notes(), 0);
    qBauteil.append();
    qBauteil.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("C 47n 0603"));
    qBauteil.post();
    const int appended = qBauteil.fieldByName(QStringLiteral("ID")).asInteger();
    ASSERT_TRUE(bom::useNameWords(DB(), bom::NameSource::Words));
    EXPECT_EQ(wordsOf(appended), expectedWords("C 47n 0603", QString()));
    qBauteil.deleteRecord();
    EXPECT_EQ(notes(), 1);
    ASSERT_TRUE(bom::useNameWords(DB(), bom::NameSource::Words));
    EXPECT_EQ(wordsOf(appended), QStringList());

    // Behind the program's back: a new component, a second stock entry, a rename, a stock entry moved to
    // another component, a deletion.
    const int fresh = component("C 22p 0603", p0603);
    insert("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Menge) VALUES (:b, :c, 1)", {{"b", fresh}, {"c", dip8}});
    const int ne555 = idOf("NE555P");
    DB().exec("UPDATE bauteil SET Bezeichnung = 'NE555 DIP' WHERE ID = :id", {{"id", ne555}});
    const int lm358 = idOf(" LM358 ");
    DB().exec("UPDATE bauteillager SET Bauteil_ID = :to WHERE Bauteil_ID = :from", {{"to", ne555}, {"from", lm358}});
    const int elko = idOf("elko 10u 16V");
    DB().exec("DELETE FROM bauteil WHERE ID = :id", {{"id", elko}});
    // A booking writes the quantity only: nothing to note.
    const int notesBefore = notes();
    DB().exec("UPDATE bauteillager SET Menge = Menge + 1");
    EXPECT_EQ(notes(), notesBefore);

    ASSERT_TRUE(bom::useNameWords(DB(), bom::NameSource::Words));
    EXPECT_EQ(wordsOf(fresh), expectedWords("C 22p 0603", QStringLiteral("%1,%2").arg(p0603).arg(dip8)));
    QStringList ne555Cases = {QString::number(dip8), QString::number(dip8)}; // both stock entries, once each noted
    EXPECT_EQ(wordsOf(ne555), expectedWords("NE555 DIP", ne555Cases.join(u',')));
    EXPECT_EQ(wordsOf(lm358), expectedWords(" LM358 ", QString()));
    EXPECT_EQ(wordsOf(elko), QStringList());
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(wordsOf(idOf("R 1k 0805-00002")), expectedWords("R 1k 0805-00002", QString::number(p0805)))
        << "a component not written keeps its words";
}

// A table whose triggers are gone missed writes: it is built anew from every name.
TEST_P(NameWordsTest, ATableWithoutItsTriggersIsBuiltAnew)
{
    ASSERT_TRUE(bom::useNameWords(DB(), bom::NameSource::Words));
    DB().exec("DROP TRIGGER bauteil_wort_bauteil_au");
    const int r1k = idOf("R 1k 0805");
    DB().exec("UPDATE bauteil SET Bezeichnung = 'R 2k2 0805' WHERE ID = :id", {{"id", r1k}});
    EXPECT_EQ(notes(), 0);
    EXPECT_FALSE(bom::useNameWords(DB(), bom::NameSource::WordsWhereCurrent));
    ASSERT_TRUE(bom::useNameWords(DB(), bom::NameSource::Words));
    EXPECT_EQ(wordsOf(r1k), expectedWords("R 2k2 0805", QString::number(p0805)));
    DB().exec("UPDATE bauteil SET Bezeichnung = 'R 3k3 0805' WHERE ID = :id", {{"id", r1k}});
    EXPECT_EQ(notes(), 2) << "the trigger is there again";
}

// The keys of a name: the whole name and each word in lower case, the normalised value of a word that is one.
TEST(NameWordKeys, AreTheNameTheWordsAndTheValuesEachOnce)
{
    EXPECT_EQ(bom::nameWordKeys(u"C 100n 0,1µ 0805"),
              QStringList({"nc 100n 0,1µ 0805", "wc", "w100n", "v1e-07", "w0,1µ", "w0805", "v805"}));
    EXPECT_EQ(bom::nameWordKeys(u"R 1K 1k"), QStringList({"nr 1k 1k", "wr", "w1k", "v1000"}));
    EXPECT_EQ(bom::nameWordKeys(u"ÜT-1 0805-00017"), QStringList({"nüt-1 0805-00017", "wüt-1", "w0805-00017"}));
    EXPECT_EQ(bom::nameWordKeys(u""), QStringList());
}

TV_ON_BOTH_ENGINES(NameWordsTest);

// A database that takes no write (SQLite's query_only stands for a user without the right to make triggers or a
// file on a read-only share): the check reads every name and finds the same, with or without a table made earlier.
class NameWordsRefusedTest : public NameWordsTest
{
};

TEST_P(NameWordsRefusedTest, ADatabaseThatTakesNoWriteIsCheckedOverEveryName)
{
    const QStringList everyName = matches(board(), bom::NameSource::EveryName);
    DB().exec("PRAGMA query_only = 1");
    EXPECT_FALSE(bom::useNameWords(DB(), bom::NameSource::Words));
    EXPECT_EQ(matches(board(), bom::NameSource::Words), everyName);
    EXPECT_FALSE(db::tableExists(DB(), "bauteil_wort"));

    DB().exec("PRAGMA query_only = 0");
    ASSERT_TRUE(bom::useNameWords(DB(), bom::NameSource::Words));
    DB().exec("UPDATE bauteil SET Bezeichnung = 'R 1k 1206' WHERE Bezeichnung = 'R 1k 0805-00002'");
    const QStringList renamed = matches(board(), bom::NameSource::EveryName);
    DB().exec("PRAGMA query_only = 1");
    EXPECT_FALSE(bom::useNameWords(DB(), bom::NameSource::Words)) << "the noted rename cannot be brought in";
    EXPECT_EQ(matches(board(), bom::NameSource::Words), renamed);
    EXPECT_EQ(notes(), 2);
    DB().exec("PRAGMA query_only = 0");
}

INSTANTIATE_TEST_SUITE_P(Engines, NameWordsRefusedTest, ::testing::Values(Engine::Sqlite), engineName);

// On the cluster two workstations bring the words up to date at once, each on its own node, after a write on the
// third: whichever loses a conflict tries again, and both see the same words.
class NameWordsClusterTest : public NameWordsTest
{
};

TEST_P(NameWordsClusterTest, WorkstationsOnTwoNodesKeepTheWordsTogether)
{
    ASSERT_TRUE(bom::useNameWords(DB(), bom::NameSource::Words));
    const GaleraCluster cluster;
    std::vector<std::unique_ptr<db::Connection>> nodes;
    for (int node = 0; node < GaleraCluster::Nodes; ++node) {
        nodes.push_back(std::make_unique<db::Connection>());
        cluster.configure(*nodes.back(), node, database().database());
        nodes.back()->connect();
    }
    const int r1k = idOf("R 1k 0805");
    nodes[0]->exec("UPDATE bauteil SET Bezeichnung = 'R 1k5 0805' WHERE ID = :id", {{"id", r1k}});
    std::atomic<int> usable = 0;
    std::vector<std::thread> workstations;
    for (db::Connection* node : {nodes[1].get(), nodes[2].get()})
        workstations.emplace_back([&usable, node] { usable += bom::useNameWords(*node, bom::NameSource::Words); });
    for (std::thread& workstation : workstations)
        workstation.join();
    EXPECT_EQ(usable, 2);
    EXPECT_EQ(wordsOf(r1k), expectedWords("R 1k5 0805", QString::number(p0805)));
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(matches(board(), bom::NameSource::Words), matches(board(), bom::NameSource::EveryName));
}

TV_ON_THE_CLUSTER(NameWordsClusterTest);

} // namespace
