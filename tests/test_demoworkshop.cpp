// The demo workshop generator: a complete, consistent database on both engines, and the program that makes it.

#include "demo/DemoWorkshop.h"
#include "demo/WorkshopParts.h"

#include "db/Dataset.h"
#include "support/DatasetFixture.h"
#include "support/ToolRun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <map>

using testsupport::DatasetFixture;
using testsupport::runTool;
using testsupport::ToolRun;

namespace {

class DemoWorkshop : public DatasetFixture
{
protected:
    // Runs before each test, so every test in this fixture checks a newly generated database.
    void SetUp() override
    {
        DatasetFixture::SetUp();
        demo::generateDemoData(DB());
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

// The names are pasted into the SQL as they stand, which is why `case`, an SQL keyword, carries
// its backquotes.
struct Reference
{
    const char* table;
    const char* column;
    const char* target;
    bool required; // every row names one
};

// tree_typ refers to itself: ID_ID names the parent type. It cannot be required, because the top
// types have no parent. A new reference column in the generator needs a row here to be checked.
const Reference references[] = {
    {"tree_typ", "ID_ID", "tree_typ", false},
    {"bauteil", "tree_typ_ID", "tree_typ", true},
    {"bauteil", "Foto_ID", "foto", false},
    {"bauteillager", "Bauteil_ID", "bauteil", true},
    {"bauteillager", "Case_ID", "`case`", true},
    {"bauteillager", "Kiste_ID", "kiste", true},
    {"bauteiladr", "Bauteil_ID", "bauteil", true},
    {"bauteiladr", "Adr_ID", "adr", true},
    {"bauteiladr", "BauteilLager_ID", "bauteillager", true},
    {"bestellen", "Bauteil_ID", "bauteil", true},
    {"bestellen", "BauteilLager_ID", "bauteillager", true},
    {"bestellen", "BauteilAdr_ID", "bauteiladr", true},
    {"bestellen", "Lief1_Adr_ID", "adr", true},
    {"bestellen", "Lief2_Adr_ID", "adr", false},
    {"`case`", "Foto_ID", "foto", true},
};

TEST_P(DemoWorkshop, EveryKeyPointsToAnExistingRowAndEveryKindOfReferenceIsUsed)
{
    for (const Reference& r : references) {
        SCOPED_TRACE(std::string(r.table) + "." + r.column);
        const QString table = QString::fromUtf8(r.table);
        const QString column = QString::fromUtf8(r.column);
        // NULL and 0 both count as "no reference". For tree_typ the condition reads
        // COALESCE(ID_ID, 0) <> 0.
        const QString set = QStringLiteral("COALESCE(%1, 0) <> 0").arg(column);
        // Counts the dangling keys: set, but without a row of that ID in the target table.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 NOT IN (SELECT ID FROM %4)")
                            .arg(table, set, column, QString::fromUtf8(r.target))),
                  0);
        // Without this, a column that the generator never fills would pass the check above.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, set)), 0);
        if (r.required) {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOT (%2)").arg(table, set)), 0);
        }
    }
}

TEST_P(DemoWorkshop, RowsThatBelongTogetherAgree)
{
    // Each query counts the rows that break a rule, so 0 is the good result, and the text before
    // it says what was found when it is not. The inner joins skip rows whose key has no partner;
    // the test of the references covers those. The picture query adds up the owners in both
    // tables: 0 is an orphan, 2 a shared picture, and only 1 is right.
    const std::pair<const char*, const char*> mismatches[] = {
        {"an order's stock entry is another component's",
         "SELECT COUNT(*) FROM bestellen o JOIN bauteillager l ON l.ID = o.BauteilLager_ID "
         "WHERE l.Bauteil_ID <> o.Bauteil_ID"},
        {"an order's supplier entry is another component's or names another supplier or order number",
         "SELECT COUNT(*) FROM bestellen o JOIN bauteiladr a ON a.ID = o.BauteilAdr_ID "
         "WHERE a.Bauteil_ID <> o.Bauteil_ID OR a.Adr_ID <> o.Lief1_Adr_ID OR a.BestellNr <> o.Lief1_BestellNr"},
        {"a supplier entry's stock entry is another component's",
         "SELECT COUNT(*) FROM bauteiladr a JOIN bauteillager l ON l.ID = a.BauteilLager_ID "
         "WHERE l.Bauteil_ID <> a.Bauteil_ID"},
        {"a stock entry's SMD flag differs from its package's",
         "SELECT COUNT(*) FROM bauteillager l JOIN `case` c ON c.ID = l.Case_ID WHERE l.SMD <> c.SMD"},
        {"a component's picture is tagged for another table",
         "SELECT COUNT(*) FROM bauteil b JOIN foto f ON f.ID = b.Foto_ID WHERE f.Tabelle <> 'bauteil'"},
        {"a package's picture is tagged for another table",
         "SELECT COUNT(*) FROM `case` c JOIN foto f ON f.ID = c.Foto_ID WHERE f.Tabelle <> 'case'"},
        {"a picture belongs to no owner or to two",
         "SELECT COUNT(*) FROM foto f WHERE (SELECT COUNT(*) FROM bauteil b WHERE b.Foto_ID = f.ID) + "
         "(SELECT COUNT(*) FROM `case` c WHERE c.Foto_ID = f.ID) <> 1"},
        {"an order state outside open, ordered, delivered and stored",
         "SELECT COUNT(*) FROM bestellen WHERE Status IS NULL OR Status < 0 OR Status > 3"},
        {"a component without a stock entry",
         "SELECT COUNT(*) FROM bauteil b WHERE NOT EXISTS (SELECT 1 FROM bauteillager l WHERE l.Bauteil_ID = b.ID)"},
        {"a component without a supplier entry",
         "SELECT COUNT(*) FROM bauteil b WHERE NOT EXISTS (SELECT 1 FROM bauteiladr a WHERE a.Bauteil_ID = b.ID)"},
        {"a row without its change date", "SELECT (SELECT COUNT(*) FROM bauteil WHERE AendDatum IS NULL) + "
                                          "(SELECT COUNT(*) FROM bestellen WHERE AendDatum IS NULL) + (SELECT COUNT(*) "
                                          "FROM foto WHERE AendDatum IS NULL)"},
    };
    for (const auto& [what, sql] : mismatches)
        EXPECT_EQ(count(QString::fromUtf8(sql)), 0) << what;
}

TEST_P(DemoWorkshop, HasOrdersInEveryStateAndTheWholeCatalogue)
{
    // The same range, 0 to 3, that the order state rule above allows. Here each of the states must
    // also occur.
    for (int state = 0; state <= 3; ++state)
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM bestellen WHERE Status = %1").arg(state)), 0)
            << "state " << state;
    // Generated without a wanted number, the database holds exactly the catalogue, one component
    // per part.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bauteil")), int(demo::workshopParts().size()));
    // A sample of names, among them values in part list notation and one with a non-ASCII
    // character, hence fromUtf8. Each must occur exactly once.
    for (const char* name :
         {"R 4k7 0805", "R 1M 0805", "C 2n2 0805", "BC547B", "NE555P", "LM358N", "7805", "Elko 100µ 25V"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bauteil WHERE Bezeichnung = :b"),
                         {{"b", QString::fromUtf8(name)}})
                      .toInt(),
                  1)
            << name;
}

TEST_P(DemoWorkshop, TypeTreeIsThreeToFourLevelsDeep)
{
    db::Dataset types(DB(), QStringLiteral("qTypes"), true);
    types.setSql(QStringLiteral("SELECT ID, ID_ID FROM tree_typ"));
    types.open();
    // Filled completely before any depth is computed, because a type's row may be read before its
    // parent's.
    std::map<int, int> parentOf;
    for (types.first(); !types.eof(); types.next())
        parentOf[types.field(0).asInteger()] = types.field(1).asInteger();
    int deepest = 0;
    for (const auto& [id, parent] : parentOf) {
        int depth = 1;
        // Climbs from parent to parent until 0, the mark of a top type. A top type has depth 1,
        // its child 2, and a grandchild 3. The limit ends the climb at depth 11 if the parents
        // form a circle, and the check for at most 4 then fails. at() throws if a parent is not in
        // the table, instead of silently adding it.
        for (int up = parent; up != 0 && depth <= 10; up = parentOf.at(up))
            ++depth;
        deepest = std::max(deepest, depth);
    }
    EXPECT_GE(deepest, 3);
    EXPECT_LE(deepest, 4);
    // More than one top type is wanted, not a single root.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM tree_typ WHERE COALESCE(ID_ID, 0) = 0")), 1);
}

TEST_P(DemoWorkshop, EveryPictureIsAPngThatDecodes)
{
    db::Dataset pictures(DB(), QStringLiteral("qPictures"), true);
    pictures.setSql(QStringLiteral("SELECT Bezeichnung, BildTyp, Bild FROM foto"));
    pictures.open();
    // The loop would pass without checking anything if there were no pictures.
    ASSERT_FALSE(pictures.isEmpty());
    for (pictures.first(); !pictures.eof(); pictures.next()) {
        SCOPED_TRACE(pictures.field(0).asString().toStdString());
        const QByteArray bytes = pictures.field(2).asBytes();
        // The first four bytes of the PNG signature. The hex escape ends before the P because that
        // is not a hex digit; a following letter from A to F would be taken into it.
        EXPECT_TRUE(bytes.startsWith("\x89PNG"));
        EXPECT_EQ(pictures.field(1).asString(), QStringLiteral("PNG"));
        const QImage image = QImage::fromData(bytes);
        // Stops here, since pixel() must not be asked of an image that did not decode.
        ASSERT_FALSE(image.isNull());
        // Something is drawn on the paper: more than one colour.
        EXPECT_NE(image.pixel(0, 0), image.pixel(image.width() / 2, image.height() / 2));
    }
}

TV_ON_BOTH_ENGINES(DemoWorkshop);

TEST(DemoWorkshopValues, PartListNotation)
{
    // The unit letter takes the place of the decimal point: 4700 becomes 4k7, and 4.7 becomes 4R7
    // with R for a value below the thousands. From 1000 and from 1000000 on, the value moves to
    // the next unit. The product 8.2 * 100 need not be exactly 820 in floating point, yet must
    // still print as 820.
    const std::pair<double, const char*> resistors[] = {
        {10, "10"},     {47, "47"},       {820, "820"}, {1200, "1k2"}, {4700, "4k7"},
        {10000, "10k"}, {820000, "820k"}, {1e6, "1M"},  {4.7, "4R7"},  {8.2 * 100, "820"}};
    for (const auto& [ohms, expected] : resistors)
        EXPECT_EQ(demo::resistorValue(ohms), QString::fromUtf8(expected)) << ohms;
    // The input is in picofarads: 2200 gives 2n2, and 4.7e6, which is 4.7 microfarads, gives 4µ7.
    const std::pair<double, const char*> capacitors[] = {
        {10, "10p"}, {2200, "2n2"}, {100000, "100n"}, {4.7e6, "4µ7"}, {6.8 * 10000, "68n"}};
    for (const auto& [picofarads, expected] : capacitors)
        EXPECT_EQ(demo::capacitorValue(picofarads), QString::fromUtf8(expected)) << picofarads;
}

// The real program, as scripts/run.sh --demo runs it.
ToolRun runDemoTool(const QStringList& arguments)
{
    // TEILVORRAT_DEMO has to be defined as a string literal, since QStringLiteral takes nothing
    // else.
    return runTool(QStringLiteral(TEILVORRAT_DEMO), arguments);
}

// Opens its own connection for each call, so it sees what is really in the file after the program
// has ended. The dataset is declared after the connection and is therefore destroyed before it.
// The query must return a row, as a COUNT does.
int sqliteCount(const QString& file, const QString& sql)
{
    db::Connection DB;
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = file;
    DB.connect();
    db::Dataset count(DB, QStringLiteral("qCount"), true);
    count.setSql(sql);
    count.open();
    return count.field(0).asInteger();
}

const QString AllComponents = QStringLiteral("SELECT COUNT(*) FROM bauteil");

TEST(DemoWorkshopTool, MakesANewDatabaseOnceAndNeverTouchesAnExistingFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Demo.sq3"));
    // What a killed earlier run leaves behind is made anew.
    QFile stale(file + QStringLiteral(".part"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("not a database, cut short");
    stale.close();

    // The program builds the database under the .part name and renames it at the end. The leftover
    // above occupies exactly that name.
    const ToolRun made = runDemoTool({QStringLiteral("--count"), QStringLiteral("600"), file});
    ASSERT_EQ(made.exitCode, 0) << made.all().toStdString();
    // 600 components: the catalogue and numbered variants of its parts beyond it.
    EXPECT_EQ(sqliteCount(file, AllComponents), 600);
    // A variant is the part's name with a five-digit number appended.
    EXPECT_EQ(sqliteCount(file, QStringLiteral("SELECT COUNT(*) FROM bauteil WHERE Bezeichnung = 'BC547B-00001'")), 1);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));

    // Taken after the first run and compared after the second: together with the unchanged count
    // it shows that the refused run wrote nothing.
    const QDateTime written = QFileInfo(file).lastModified();
    const ToolRun again = runDemoTool({file});
    // Exit code 1 means that the call was right but the file could not be made; a wrong call gives
    // 2, as tested below.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.all().contains(file)) << again.all().toStdString();
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(sqliteCount(file, AllComponents), 600);
}

TEST(DemoWorkshopTool, AFailedFinalRenameLeavesNoPartFileBehind)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Demo.sq3"));
    // A link to nowhere does not count as an existing file, but the rename cannot replace it.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("missing/Demo.sq3")), file));

    // The build itself succeeds here and only the last step fails, so the program has to remove
    // its own .part file.
    const ToolRun run = runDemoTool({QStringLiteral("--count"), QStringLiteral("10"), file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.all().contains(QStringLiteral("kann die Datei nicht anlegen"))) << run.all().toStdString();
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));
}

TEST(DemoWorkshopTool, WritesADatasheetStandInForEveryComponentsDatasheetName)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Demo.sq3"));
    // The test creates neither this folder nor the one for the datasheets, so the program must
    // make both.
    const QString program = dir.filePath(QStringLiteral("demo"));
    const ToolRun made = runDemoTool({QStringLiteral("--datasheets"), program + QStringLiteral("/Datenblätter"), file});
    ASSERT_EQ(made.exitCode, 0) << made.all().toStdString();

    db::Connection DB;
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = file;
    DB.connect();
    db::Dataset components(DB, QStringLiteral("qComponents"), true);
    components.setSql(QStringLiteral("SELECT Bezeichnung, Handbuch FROM bauteil"));
    components.open();
    // Guards the loop, which would pass on an empty table.
    ASSERT_FALSE(components.eof());
    for (; !components.eof(); components.next()) {
        // The demo is started in its own folder, where a relative datasheet name is found.
        QFile sheet(QDir(program).filePath(components.fieldByName(QStringLiteral("Handbuch")).asString()));
        ASSERT_TRUE(sheet.open(QIODevice::ReadOnly)) << sheet.fileName().toStdString();
        const QString name = components.fieldByName(QStringLiteral("Bezeichnung")).asString();
        // The sheet is HTML, so a name containing a character such as & is found only in its
        // escaped form.
        EXPECT_TRUE(QString::fromUtf8(sheet.readAll()).contains(name.toHtmlEscaped())) << name.toStdString();
    }
}

TEST(DemoWorkshopTool, RefusesAWrongCallWithoutMakingAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Demo.sq3"));
    // In turn: no file name, a number too small, a number that is a word, an option without its
    // value, an unknown option, and two files.
    const QStringList calls[] = {{},
                                 {QStringLiteral("--count"), QStringLiteral("0"), file},
                                 {QStringLiteral("--count"), QStringLiteral("viele"), file},
                                 {QStringLiteral("--count")},
                                 {QStringLiteral("--anzahl"), file},
                                 {file, file}};
    for (const QStringList& call : calls) {
        const ToolRun run = runDemoTool(call);
        EXPECT_EQ(run.exitCode, 2) << call.join(' ').toStdString();
        EXPECT_TRUE(run.all().contains(QStringLiteral("Aufruf:"))) << run.all().toStdString();
    }
    // One check after the loop is enough, because every call that names a file names this one.
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
