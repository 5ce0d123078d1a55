// teilvorrat-copy, run as the real program between a real SQLite file and the MariaDB test server.

#include "copytool_fixture.h"
#include "tools/DatabaseAddress.h"

#include <QDir>

using namespace copytest;

namespace {

struct Direction
{
    Engine source;
    Engine target;
};

std::string directionName(const ::testing::TestParamInfo<Direction>& info)
{
    auto name = [](Engine engine) { return engine == Engine::Sqlite ? std::string("SQLite") : "MariaDB"; };
    return name(info.param.source) + "To" + name(info.param.target);
}

class CopyBothWays : public ::testing::TestWithParam<Direction>
{
};

TEST_P(CopyBothWays, EveryTableAndValueArrivesWithItsIdAndNewIdsContinueAboveTheHighest)
{
    TestDatabase source(GetParam().source);
    TestDatabase target(GetParam().target);
    fill(source.connection(), sampleData());
    // A new SQLite target is made by the tool, with the program's schema.
    QTemporaryDir folder;
    const QString newFile = folder.filePath(QStringLiteral("neu.sq3"));
    const bool newSqlite = GetParam().target == Engine::Sqlite;

    const ToolRun run = runCopy({address(source), newSqlite ? newFile : address(target)});
    ASSERT_EQ(run.exitCode, 0) << run.all().toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("foto")) && run.out.contains(QStringLiteral("2 von")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("alle Tabellen stimmen überein"))) << run.out.toStdString();

    db::Connection newDb;
    newDb.protocol = QStringLiteral("sqlite-3");
    newDb.database = newFile;
    db::Connection& copied = newSqlite ? newDb : target.connection();
    copied.connect();
    expectData(copied, sampleData());
    EXPECT_EQ(newId(copied, "bauteil"), 41);
    EXPECT_EQ(newId(copied, "tree_typ"), 1001);
}

INSTANTIATE_TEST_SUITE_P(Directions, CopyBothWays,
                         ::testing::Values(Direction{Engine::Sqlite, Engine::Mysql},
                                           Direction{Engine::Mysql, Engine::Sqlite}),
                         directionName);

class CopyToServer : public ::testing::Test
{
protected:
    TestDatabase source{Engine::Sqlite};
    TestDatabase target{Engine::Mysql};
};

TEST_F(CopyToServer, ATargetWithRowsIsRefusedUntouchedAndEmptiedOnlyWithReplaceAndYesWithoutATerminal)
{
    fill(source.connection(), sampleData());
    const std::vector<TableRows> earlier = {
        {"kiste", {{{"ID", 1}, {"Bezeichnung", QStringLiteral("alt")}}, {{"ID", 99}, {"Nummer", 7}}}}};
    fill(target.connection(), earlier);

    const ToolRun refused = runCopy({address(source), address(target)});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("kiste: 2 Zeilen"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--replace"))) << refused.err.toStdString();
    expectRows(target.connection(), earlier.front());
    expectRows(target.connection(), {"bauteil", {}});

    // Standard input is no terminal to ask on: --replace alone empties nothing.
    const ToolRun unasked = runCopy({QStringLiteral("--replace"), address(source), address(target)});
    EXPECT_EQ(unasked.exitCode, 1);
    EXPECT_TRUE(unasked.err.contains(QStringLiteral("--yes")) &&
                unasked.err.contains(QStringLiteral("kiste: 2 Zeilen")))
        << unasked.err.toStdString();
    expectRows(target.connection(), earlier.front());

    const ToolRun replaced = runCopy(
        {QStringLiteral("--replace"), QStringLiteral("--yes"), QStringLiteral("-q"), address(source), address(target)});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.all().toStdString();
    EXPECT_FALSE(replaced.out.contains(QStringLiteral(" von "))) << "quiet: " << replaced.out.toStdString();
    expectData(target.connection(), sampleData());
}

TEST_F(CopyToServer, ARowTheServerRefusesLeavesTheTargetAsItWasAndIsNamed)
{
    struct Case
    {
        const char* what;
        TableRows bad; // added to the sample data in the source
        const char* id;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a name the unique index takes as a duplicate (case ignored)",
         {"bauteil", {{{"ID", 77}, {"Bezeichnung", QStringLiteral("widerstand 4,7 kΩ")}}}},
         "77",
         "Duplicate"},
        {"a text longer than its column",
         {"adr", {{{"ID", 20}, {"Bezeichnung", QString(51, u'x')}}}},
         "20",
         "too long"},
        {"a text in a number column",
         {"bauteillager", {{{"ID", 11}, {"Menge", QStringLiteral("viele")}}}},
         "11",
         "Incorrect integer value"},
    };
    // What the target holds before: it must hold exactly that afterwards.
    const std::vector<TableRows> earlier = {{"kiste", {{{"ID", 1}, {"Bezeichnung", QStringLiteral("alt")}}}},
                                            {"bauteil", {{{"ID", 2}, {"Bezeichnung", QStringLiteral("alt")}}}}};
    fill(target.connection(), earlier);
    fill(source.connection(), sampleData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Row& row : c.bad.rows)
            insertRow(source.connection(), c.bad.table, row);

        const ToolRun run =
            runCopy({QStringLiteral("--replace"), QStringLiteral("--yes"), address(source), address(target)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Tabelle %1, ID %2:").arg(c.bad.table, c.id)))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("unverändert"))) << run.err.toStdString();
        for (const char* table : {"adr", "bauteiladr", "bauteillager", "bestellen", "case", "foto", "tree_typ"})
            expectRows(target.connection(), {table, {}});
        expectData(target.connection(), earlier);

        source.connection().exec(QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(quoted(c.bad.table), c.id));
    }
}

TEST_F(CopyToServer, AFailureOutsideARowNamesTheTableAndTheReason)
{
    fill(source.connection(), sampleData());
    const std::vector<TableRows> earlier = {{"kiste", {{{"ID", 1}, {"Bezeichnung", QStringLiteral("alt")}}}}};
    fill(target.connection(), earlier);
    target.connection().exec(QStringLiteral("CREATE TRIGGER kiste_gesperrt BEFORE DELETE ON kiste FOR EACH ROW "
                                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kisten sind gesperrt'"));

    const ToolRun run =
        runCopy({QStringLiteral("--replace"), QStringLiteral("--yes"), address(source), address(target)});
    target.connection().exec(QStringLiteral("DROP TRIGGER kiste_gesperrt"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Tabelle kiste: ")) && run.err.contains(QStringLiteral("gesperrt")))
        << run.err.toStdString();
    expectData(target.connection(), earlier);
    expectRows(target.connection(), {"adr", {}});
}

TEST_F(CopyToServer, VerifyComparesWithoutWritingAndNamesTheTableThatDiffers)
{
    fill(source.connection(), sampleData());
    ASSERT_EQ(runCopy({QStringLiteral("-q"), address(source), address(target)}).exitCode, 0);

    const ToolRun same = runCopy({QStringLiteral("--verify"), address(source), address(target)});
    EXPECT_EQ(same.exitCode, 0) << same.all().toStdString();
    EXPECT_TRUE(same.out.contains(QStringLiteral("alle Tabellen stimmen überein")));

    struct Case
    {
        const char* change; // on the target
        const char* message;
    };
    for (const Case& c : {Case{"UPDATE foto SET Bild = CONCAT(Bild, 'x') WHERE ID = 5", "Tabelle foto weicht ab"},
                          Case{"UPDATE bestellen SET Lief1_EPreis = 0.1000001 WHERE ID = 5", "Tabelle bestellen"},
                          Case{"UPDATE kiste SET AendDatum = '2001-01-01 00:00:01' WHERE ID = 6", "Tabelle kiste"},
                          Case{"UPDATE adr SET Internet = '' WHERE ID = 17", "Tabelle adr"},
                          Case{"DELETE FROM tree_typ WHERE ID = 2", "Quelle 2 Zeilen, Ziel 1 Zeilen"}}) {
        SCOPED_TRACE(c.change);
        ASSERT_EQ(runCopy({QStringLiteral("--replace"), QStringLiteral("--yes"), QStringLiteral("-q"), address(source),
                           address(target)})
                      .exitCode,
                  0);
        target.connection().exec(QLatin1String(c.change));
        const ToolRun differs = runCopy({QStringLiteral("--verify"), address(source), address(target)});
        EXPECT_EQ(differs.exitCode, 3); // differs, which is not failed
        EXPECT_TRUE(differs.out.contains(QLatin1String(c.message))) << differs.out.toStdString();
    }

    // --verify never makes a missing SQLite file.
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("fehlt.sq3"));
    const ToolRun noFile = runCopy({QStringLiteral("--verify"), address(target), missing});
    EXPECT_EQ(noFile.exitCode, 1);
    EXPECT_TRUE(noFile.err.contains(QStringLiteral("nicht gefunden")));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(CopyToServer, AnEmptyServerDatabaseGetsTheSchemaOnlyWhenAsked)
{
    fill(source.connection(), sampleData());
    for (const char* table :
         {"adr", "bauteil", "bauteiladr", "bauteillager", "bestellen", "case", "foto", "kiste", "tree_typ"})
        target.connection().exec(QStringLiteral("DROP TABLE %1").arg(quoted(table)));

    const ToolRun missing = runCopy({address(source), address(target)});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Ziel: Tabelle adr fehlt"))) << missing.err.toStdString();

    // A copy that fails after the schema was made says that the tables stay, not that nothing changed.
    const Row duplicate = {{"ID", 77}, {"Bezeichnung", QStringLiteral("widerstand 4,7 kΩ")}};
    insertRow(source.connection(), "bauteil", duplicate);
    const ToolRun failed = runCopy({QStringLiteral("--create-schema"), address(source), address(target)});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_FALSE(failed.err.contains(QStringLiteral("unverändert"))) << failed.err.toStdString();
    EXPECT_TRUE(failed.err.contains(QStringLiteral("--create-schema")) &&
                failed.err.contains(QStringLiteral("adr, bauteil, bauteiladr")))
        << failed.err.toStdString();
    expectRows(target.connection(), {"bauteil", {}});
    source.connection().exec(QStringLiteral("DELETE FROM bauteil WHERE ID = 77"));

    const ToolRun created = runCopy({QStringLiteral("--create-schema"), address(source), address(target)});
    ASSERT_EQ(created.exitCode, 0) << created.all().toStdString();
    expectData(target.connection(), sampleData());
    EXPECT_EQ(newId(target.connection(), "adr"), 18);
}

TEST_F(CopyToServer, APasswordIsNeverTakenFromTheCommandLineNorShown)
{
    fill(source.connection(), sampleData());
    const QString user = qEnvironmentVariable("TV_MYSQL_USER");
    const QString inUrl = address(target).replace(user + u'@', user + u':' + serverPassword() + u'@');
    const ToolRun refused = runCopy({address(source), inUrl});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("TEILVORRAT_PASSWORD"))) << refused.err.toStdString();

    const QString wrong = QStringLiteral("falsch-9876");
    const ToolRun denied = runCopy({address(source), address(target)}, wrong);
    EXPECT_EQ(denied.exitCode, 1);
    EXPECT_TRUE(denied.err.contains(QStringLiteral("Access denied"))) << denied.err.toStdString();
    expectRows(target.connection(), {"bauteil", {}});
}

TEST(CopyToSqlite, ANewFileIsRemovedWhenTheCopyFailsAndAnExistingOneIsNeverGivenTables)
{
    TestDatabase source(Engine::Sqlite);
    fill(source.connection(), sampleData());
    insertRow(source.connection(), "kiste", {{"ID", 50}, {"AendDatum", QStringLiteral("kein Datum")}});
    QTemporaryDir folder;

    const QString newFile = folder.filePath(QStringLiteral("neu.sq3"));
    const ToolRun failed = runCopy({address(source), newFile});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("Tabelle kiste, ID 50: AendDatum ist kein Datum")))
        << failed.err.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList()); // nor a temporary file

    const QString other = folder.filePath(QStringLiteral("andere.sq3"));
    {
        db::Connection otherDb;
        otherDb.protocol = QStringLiteral("sqlite-3");
        otherDb.database = other;
        otherDb.connect();
        otherDb.exec(QStringLiteral("CREATE TABLE notizen (Text TEXT)"));
    }
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const ToolRun refused = runCopy({address(source), other});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Ziel: Tabelle adr fehlt"))) << refused.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(CopyAddress, NamesAFileOrAServerDatabaseAndNothingElse)
{
    struct Case
    {
        const char* text;
        bool valid;
        const char* display; // as the tool shows it
    };
    for (const Case& c : {
             Case{"Teilvorrat.sq3", true, "Teilvorrat.sq3"},
             Case{"/daten/Lager Ü.sq3", true, "/daten/Lager Ü.sq3"},
             Case{"mysql://teilvorrat@127.0.0.1:3307/lager", true, "mysql://teilvorrat@127.0.0.1:3307/lager"},
             Case{"mysql://teilvorrat@127.0.0.1/lager", true, "mysql://teilvorrat@127.0.0.1:3306/lager"},
             Case{"MYSQL://u@[::1]:3306/db", true, "mysql://u@::1:3306/db"},
             Case{"mysql://127.0.0.1:3306/lager", false, ""},
             Case{"mysql://u@127.0.0.1:3306/", false, ""},
             Case{"mysql://u@127.0.0.1:3306/a/b", false, ""},
             Case{"mysql://u:geheim@127.0.0.1:3306/lager", false, ""},
             Case{"mysql://u:@127.0.0.1/lager", false, ""},
             Case{"postgres://u@127.0.0.1/lager", false, ""},
             Case{"", false, ""},
         }) {
        SCOPED_TRACE(c.text);
        if (!c.valid) {
            try {
                tools::DatabaseAddress::parse(QString::fromUtf8(c.text));
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument& error) {
                EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("geheim")));
            }
            continue;
        }
        EXPECT_EQ(tools::DatabaseAddress::parse(QString::fromUtf8(c.text)).display(), QString::fromUtf8(c.display));
    }
}

// A decoded control character would cut or bend the name the server sees (a NUL ends it), so another database
// than the one named would be written.
TEST(CopyAddress, RefusesControlCharactersInUserHostAndDatabase)
{
    for (const char* text :
         {"mysql://u@127.0.0.1:3306/lager%00x", "mysql://u@127.0.0.1/lager%0A", "mysql://u%00x@127.0.0.1/lager",
          "mysql://u%1B%5B2J@127.0.0.1/lager", "mysql://u@127.0.0.1/la%7Fger", "mysql://u@127.0.0.1/la%C2%85ger",
          "mysql://u@127.0%00.0.1/lager"}) {
        SCOPED_TRACE(text);
        try {
            const tools::DatabaseAddress address = tools::DatabaseAddress::parse(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted as " << address.display().toStdString();
        } catch (const std::invalid_argument& error) {
            const QString message = QString::fromUtf8(error.what());
            EXPECT_TRUE(message.contains(QStringLiteral("Steuerzeichen")) ||
                        message.contains(QStringLiteral("Ungültige")))
                << message.toStdString();
        }
    }
    EXPECT_EQ(tools::DatabaseAddress::parse(QStringLiteral("mysql://u@127.0.0.1/lager%20alt")).database, "lager alt");
}

TEST(CopyCall, WrongCallsAreRefusedBeforeAnyDatabaseIsTouched)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("a.sq3"));
    struct Case
    {
        QStringList arguments;
        const char* message;
    };
    for (const Case& c :
         {Case{{file}, "Quelle und Ziel angeben"}, Case{{file, file}, "dieselbe Datenbank"},
          Case{{QStringLiteral("--kopieren"), file, file + u'x'}, "Unbekannte Option --kopieren"},
          Case{{QStringLiteral("-pGeheim"), file, file + u'x'}, "Unbekannte Option -p"},
          Case{{QStringLiteral("--password=Geheim"), file, file + u'x'}, "Unbekannte Option --password"},
          Case{{QStringLiteral("--create-schema"), file, file + u'x'}, "Server-Ziel"}}) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = runCopy(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Aufruf:")));
        EXPECT_FALSE(run.err.contains(QStringLiteral("Geheim"))) << run.err.toStdString();
    }
    const ToolRun noSource = runCopy({file, file + u'x'});
    EXPECT_EQ(noSource.exitCode, 1);
    EXPECT_TRUE(noSource.err.contains(QStringLiteral("Quelle nicht gefunden")));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + u'x'));
}

} // namespace
