// The import on a real SQLite file and a real MariaDB server: the demo workshop's inventory list, as CSV and as
// .xlsx, imported into an empty database gives the same records, compared field by field; a second import changes
// nothing; quantities go through the stock ledger as "Import"; names match as the server's unique index compares
// them; a file with a bad line is refused as a whole; and teilvorrat-import's exit codes.

#include "copytool_fixture.h"
#include "db/DateTimeValue.h"
#include "db/Rows.h"
#include "demo/DemoWorkshop.h"
#include "import/ColumnMapping.h"
#include "import/ImportError.h"
#include "import/Importer.h"
#include "import/InventoryList.h"
#include "import/SpreadsheetFile.h"
#include "stock/Ledger.h"
#include "stock/ManufacturerParts.h"
#include "stock/MinimumStock.h"
#include "support/PinnedClock.h"
#include "support/ToolRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

using namespace testsupport;

namespace {

QStringList sortedRows(db::Connection& DB, const QString& sql)
{
    QStringList rows;
    db::forEachRow(DB, sql, {}, [&rows](const db::Row& row) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << (value.isNull() ? QStringLiteral("∅") : value.toString());
        rows << cells.join(u'|');
    });
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The type path of every type, walked here by its parents, independent of the import's own walk.
QStringList componentTypes(db::Connection& DB)
{
    QHash<int, std::pair<int, QString>> types;
    db::forEachRow(DB, "SELECT ID, ID_ID, Bezeichnung FROM tree_typ", {}, [&types](const db::Row& r) {
        types.insert(r[0].toInt(), {r[1].toInt(), r[2].toString()});
    });
    QStringList rows;
    db::forEachRow(DB, "SELECT Bezeichnung, tree_typ_ID FROM bauteil", {}, [&](const db::Row& r) {
        QStringList path;
        for (int t = r[1].toInt(); t && path.size() < 20; t = types.value(t).first)
            path.prepend(types.value(t).second);
        rows << r[0].toString() + u'|' + path.join(u'/');
    });
    std::sort(rows.begin(), rows.end());
    return rows;
}

// What an inventory list carries, as names: every component with its fields and type, every stock entry with its
// box, place and package, every supplier entry with its supplier.
QStringList inventoryOf(db::Connection& DB)
{
    QStringList all;
    all << sortedRows(DB, "SELECT Bezeichnung, Beschreibung, Handbuch FROM bauteil") << componentTypes(DB)
        << sortedRows(DB, "SELECT b.Bezeichnung, c.Bezeichnung, k.Bezeichnung, k.Lagerort, l.Menge, l.Lagernr "
                          "FROM bauteillager l JOIN bauteil b ON b.ID = l.Bauteil_ID "
                          "LEFT JOIN `case` c ON c.ID = l.Case_ID LEFT JOIN kiste k ON k.ID = l.Kiste_ID")
        << sortedRows(DB, "SELECT b.Bezeichnung, a.Bezeichnung, s.BestellNr FROM bauteiladr s "
                          "JOIN bauteil b ON b.ID = s.Bauteil_ID LEFT JOIN adr a ON a.ID = s.Adr_ID");
    stock::ensureMinimumTable(DB);
    all << sortedRows(DB, "SELECT b.Bezeichnung, m.Menge FROM mindestbestand m JOIN bauteil b ON b.ID = m.Bauteil_ID");
    stock::ensureManufacturerTable(DB);
    all << sortedRows(DB, "SELECT b.Bezeichnung, h.Hersteller, h.MPN FROM bauteil_hersteller h "
                          "JOIN bauteil b ON b.ID = h.Bauteil_ID");
    return all;
}

int count(db::Connection& DB, const char* table)
{
    return db::queryValue(DB, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

class ImportRoundTrip : public EngineTest
{
protected:
    QString file(const QString& name) const { return FDir.filePath(name); }
    import::ImportResult importFile(db::Connection& DB, const QString& fileName, bool write = true) {
        const import::Sheet sheet = import::readSpreadsheet(fileName);
    return import::importSheet(DB, sheet, import::mapColumns(import::sheetHeaders(sheet)), write);
} QString writeText(const QString& name, const QByteArray& bytes) const
{
    QFile out(file(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return file(name);
}
QStringList ledger()
{
    return sortedRows(DB(), "SELECT Bauteil, Kiste, Menge_alt, Menge_neu, Art, Beleg FROM lagerbuch");
}

private:
QTemporaryDir FDir;
}; // namespace

TEST_P(ImportRoundTrip, TheDemoWorkshopsListImportsIntoAnEmptyDatabaseAsItWasAndASecondTimeChangesNothing)
{
    demo::generateDemoData(DB());
    stock::setMinimum(DB(), db::queryValue(DB(), "SELECT MIN(ID) FROM bauteil").toInt(), 25);
    stock::setMinimum(DB(), db::queryValue(DB(), "SELECT MAX(ID) FROM bauteil").toInt(), 4);
    stock::setManufacturerPart(DB(), db::queryValue(DB(), "SELECT MIN(ID) FROM bauteil").toInt(),
                               {"Texas Instruments", "NE555P"});
    stock::setManufacturerPart(DB(), db::queryValue(DB(), "SELECT MAX(ID) FROM bauteil").toInt(), {"", "CRCW08051K00"});
    const QStringList original = inventoryOf(DB());
    ASSERT_GT(count(DB(), "bauteillager"), 100);
    for (const char* name : {"bestand.csv", "bestand.xlsx"}) {
        SCOPED_TRACE(name);
        const QString fileName = file(QString::fromLatin1(name));
        EXPECT_GT(import::writeInventoryList(DB(), fileName), count(DB(), "bauteil") - 1);
        TestDatabase target(GetParam());
        db::Connection& empty = target.connection();

        const import::ImportResult dryRun = importFile(empty, fileName, false);
        EXPECT_TRUE(dryRun.problems.empty()) << dryRun.text().toStdString();
        EXPECT_EQ(dryRun.createdOf(import::Created::Bauteil).size(), count(DB(), "bauteil"));
        EXPECT_EQ(count(empty, "bauteil"), 0) << "the dry run wrote";

        const import::ImportResult first = importFile(empty, fileName);
        ASSERT_TRUE(first.written) << first.text().toStdString();
        EXPECT_EQ(first.createdOf(import::Created::Lagereintrag), dryRun.createdOf(import::Created::Lagereintrag));
        EXPECT_EQ(inventoryOf(empty), original);

        // Every quantity arrived through the ledger, as "Import" with the file's name.
        const int filled = db::queryValue(empty, "SELECT COUNT(*) FROM bauteillager WHERE Menge IS NOT NULL").toInt();
        EXPECT_EQ(db::queryValue(empty,
                                 "SELECT COUNT(*) FROM lagerbuch WHERE Art = 'Import' AND Beleg = :b AND "
                                 "Menge_alt = 0",
                                 {{"b", QString::fromLatin1(name)}})
                      .toInt(),
                  filled);

        const int ledgerRows = count(empty, "lagerbuch");
        const import::ImportResult second = importFile(empty, fileName);
        EXPECT_TRUE(second.changesNothing()) << second.text().toStdString();
        EXPECT_EQ(second.unchangedRows, second.rows);
        EXPECT_EQ(count(empty, "lagerbuch"), ledgerRows);
        EXPECT_EQ(inventoryOf(empty), original);
    }
}

TEST_P(ImportRoundTrip, MatchesNamesAsTheServerComparesThemAndBooksAChangedQuantityFromTheStoredOne)
{
    DB().exec("INSERT INTO bauteil (ID, Bezeichnung, Beschreibung) VALUES (1, 'Widerstand 1k', 'alt')");
    DB().exec("INSERT INTO kiste (ID, Bezeichnung) VALUES (5, 'Schublade Ä')");
    DB().exec("INSERT INTO `case` (ID, Bezeichnung) VALUES (7, '0805')");
    DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Case_ID, Menge) VALUES (10, 1, 5, 7, 40), "
              "(11, 1, 5, NULL, 3)");
    stock::ensureLedger(DB());
    // A German spreadsheet's re-save: ';', Windows-1252, CR LF; other case, accents and a blank at the end.
    const QString fileName = writeText("liste.csv", "Bezeichnung;Fach;Bauform;Anzahl;Bemerkung\r\n"
                                                    "WIDERSTAND 1K ;schublade a;0805;25;\r\n"
                                                    "widerstand 1k;Schublade A;0603;1.000;neu\r\n"
                                                    "Widerstand 1k;Schublade \xC4;;;\r\n");
    const import::ImportResult result = importFile(DB(), fileName);
    ASSERT_TRUE(result.problems.empty()) << result.text().toStdString();
    EXPECT_TRUE(result.createdOf(import::Created::Bauteil).isEmpty());
    EXPECT_TRUE(result.createdOf(import::Created::Kiste).isEmpty());
    EXPECT_EQ(result.createdOf(import::Created::Gehaeuse), QStringList{"0603"});
    EXPECT_EQ(count(DB(), "bauteil"), 1);
    EXPECT_EQ(db::queryValue(DB(), "SELECT Beschreibung FROM bauteil WHERE ID = 1").toString(), "neu");
    EXPECT_EQ(db::queryValue(DB(), "SELECT Menge FROM bauteillager WHERE ID = 10").toInt(), 25);
    EXPECT_EQ(db::queryValue(DB(), "SELECT Menge FROM bauteillager WHERE ID = 11").toInt(), 3) << "an empty quantity";
    EXPECT_EQ(result.unchangedRows, 1);
    EXPECT_EQ(ledger(), (QStringList{"Widerstand 1k|Schublade Ä|0|1000|Import|liste.csv",
                                     "Widerstand 1k|Schublade Ä|40|25|Import|liste.csv"}));
}

// A workshop's list names the maker and its part number: they go to the component's row of bauteil_hersteller, a
// later file changes only the field it has, and a second import changes nothing.
TEST_P(ImportRoundTrip, ManufacturerAndMpnColumnsGoToTheComponentAndChangeOnlyWhatTheFileHas)
{
    DB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'NE555'), (2, 'LM358')");
    stock::setManufacturerPart(DB(), 2, {"ST", "LM358N"});
    const QString first = writeText("hersteller.csv", "Artikel;Manufacturer;Herstellernummer\r\nNE555;TI;NE555P\r\n"
                                                      "LM358;;LM358DR\r\nBC547;onsemi;BC547BTA\r\n");
    const import::ImportResult result = importFile(DB(), first);
    ASSERT_TRUE(result.written) << result.text().toStdString();
    EXPECT_TRUE(result.text().contains(QStringLiteral("Geändert: Bauteil LM358: MPN „LM358N“ -> „LM358DR“")))
        << result.text().toStdString();
    EXPECT_EQ(sortedRows(DB(), "SELECT b.Bezeichnung, h.Hersteller, h.MPN FROM bauteil_hersteller h "
                               "JOIN bauteil b ON b.ID = h.Bauteil_ID"),
              (QStringList{"BC547|onsemi|BC547BTA", "LM358|ST|LM358DR", "NE555|TI|NE555P"}));
    EXPECT_TRUE(importFile(DB(), first).changesNothing());

    // The list writes them at its end and reads them back.
    const QString list = file("liste.csv");
    import::writeInventoryList(DB(), list);
    const import::Sheet sheet = import::readSpreadsheet(list);
    EXPECT_EQ(import::sheetHeaders(sheet).mid(13), (QStringList{"Hersteller", "MPN"}));
    EXPECT_TRUE(importFile(DB(), list).changesNothing());
}

// Every record the import makes or changes carries the import's time as its change date, the local wall-clock time
// as the program reads it back, on either engine.
TEST_P(ImportRoundTrip, WhatTheImportWritesCarriesItsTimeAsTheChangeDate)
{
    const QDateTime when(QDate(2026, 3, 29), QTime(3, 30, 15)); // summer time in Germany since an hour
    PinnedClock clock(when);
    DB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'NE555')");
    DB().exec("INSERT INTO kiste (ID, Bezeichnung) VALUES (5, 'K')");
    DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Lagernr) VALUES (10, 1, 5, 'A1')");
    const QString fileName = writeText("zeit.csv", "Bauteil;Kiste;Lagernr;Lieferant;Typ\r\nNE555;K;B2;Reichelt;ICs\r\n"
                                                   "LM358;Neu;;;\r\n");
    ASSERT_TRUE(importFile(DB(), fileName).written);
    const QDateTime stored = QDateTime(when.date(), when.time());
    for (const char* table : {"bauteil", "kiste", "bauteillager", "bauteiladr", "adr", "tree_typ"}) {
        SCOPED_TRACE(table);
        db::forEachRow(DB(), QStringLiteral("SELECT AendDatum FROM %1 WHERE ID <> 5").arg(QLatin1String(table)), {},
                       [&](const db::Row& row) {
                           EXPECT_EQ(db::DateTimeValue::encode(row[0].toDateTime()), db::DateTimeValue::encode(stored));
                       });
    }
}

// Two stock entries alike (same component, box and package) are two rows alike in the list: each row takes the
// next entry, so such a workshop's list imports back and again without a change. A type given to an existing
// component replaces its type.
TEST_P(ImportRoundTrip, RowsAlikeTakeEntriesAlikeInTurnAndATypeIsReplaced)
{
    DB().exec("INSERT INTO tree_typ (ID, ID_ID, Bezeichnung) VALUES (3, 0, 'ICs')");
    DB().exec("INSERT INTO bauteil (ID, tree_typ_ID, Bezeichnung) VALUES (1, 3, 'NE555')");
    DB().exec("INSERT INTO kiste (ID, Bezeichnung) VALUES (5, 'K')");
    DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Menge) VALUES (10, 1, 5, 4), (11, 1, 5, 6)");
    stock::ensureLedger(DB());
    const QString fileName = writeText("gleich.csv", "Bauteil;Typ;Kiste;Menge\r\nNE555;Halbleiter/Timer;K;4\r\n"
                                                     "NE555;Halbleiter/Timer;K;7\r\nLM358;;K;2\r\nLM358;;K;2\r\n");
    const import::ImportResult first = importFile(DB(), fileName);
    ASSERT_TRUE(first.written) << first.text().toStdString();
    EXPECT_EQ(first.createdOf(import::Created::Typ), (QStringList{"Halbleiter", "Halbleiter/Timer"}));
    EXPECT_EQ(first.createdOf(import::Created::Lagereintrag).size(), 2);
    EXPECT_TRUE(componentTypes(DB()).contains(QStringLiteral("NE555|Halbleiter/Timer")));
    EXPECT_EQ(sortedRows(DB(), "SELECT ID, Menge FROM bauteillager WHERE Bauteil_ID = 1"),
              (QStringList{"10|4", "11|7"}));
    EXPECT_EQ(db::queryValue(DB(), "SELECT COUNT(*) FROM bauteillager WHERE Menge = 2").toInt(), 2);

    const import::ImportResult second = importFile(DB(), fileName);
    EXPECT_TRUE(second.changesNothing()) << second.text().toStdString();
}

// Another workstation books or edits between the dry run the user saw and the import: the import would do something
// else than it said, so it writes nothing, also on a server where the change came first.
TEST_P(ImportRoundTrip, AChangeSinceTheConfirmedDryRunRefusesTheImport)
{
    DB().exec("INSERT INTO bauteil (ID, Bezeichnung, Beschreibung) VALUES (1, 'NE555', 'alt')");
    DB().exec("INSERT INTO kiste (ID, Bezeichnung) VALUES (5, 'K')");
    DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Menge) VALUES (10, 1, 5, 4)");
    stock::ensureLedger(DB());
    const QString fileName =
        writeText("neu.csv", "Bauteil;Kiste;Menge;Beschreibung\r\nNE555;K;9;neu\r\nLM358;K;1;\r\n");
    const import::Sheet sheet = import::readSpreadsheet(fileName);
    const auto columns = import::mapColumns(import::sheetHeaders(sheet));
    db::Connection other;
    database().configure(other);
    other.connect();
    const char* changes[] = {"UPDATE bauteillager SET Menge = 5 WHERE ID = 10",
                             "UPDATE bauteil SET Beschreibung = 'ihre' WHERE ID = 1"};
    // Also a change through the import's own connection (a window's edit): the import goes by what the records
    // hold, not by who wrote them.
    for (db::Connection* by : {&other, &DB()})
        for (const char* change : changes) {
            SCOPED_TRACE(change);
            DB().exec("UPDATE bauteillager SET Menge = 4 WHERE ID = 10");
            DB().exec("UPDATE bauteil SET Beschreibung = 'alt' WHERE ID = 1");
            const import::ImportResult dryRun = import::importSheet(DB(), sheet, columns, false);
            by->exec(QString::fromLatin1(change));
            EXPECT_THROW(import::importSheet(DB(), sheet, columns, true, &dryRun), import::ImportOutdated);
            EXPECT_EQ(count(DB(), "bauteil"), 1);
            EXPECT_EQ(count(DB(), "lagerbuch"), 0);
        }
    // The dry run of another reading of the file is not taken for this one's: planned anew, the same, written.
    const import::Sheet again = import::readSpreadsheet(fileName);
    DB().exec("UPDATE bauteillager SET Menge = 4 WHERE ID = 10");
    DB().exec("UPDATE bauteil SET Beschreibung = 'alt' WHERE ID = 1");
    const import::ImportResult ofTheOther = import::importSheet(DB(), again, columns, false);
    const import::Sheet edited = import::readSpreadsheet(
        writeText("neu.csv", "Bauteil;Kiste;Menge;Beschreibung\r\nNE555;K;8;neu\r\nLM358;K;1;\r\n"));
    EXPECT_THROW(import::importSheet(DB(), edited, columns, true, &ofTheOther), import::ImportOutdated)
        << "the file changed since that dry run";
    EXPECT_EQ(count(DB(), "lagerbuch"), 0);
    const import::ImportResult dryRun = import::importSheet(DB(), sheet, columns, false);
    EXPECT_TRUE(import::importSheet(DB(), sheet, columns, true, &dryRun).written) << "the dry run made anew";
    EXPECT_EQ(db::queryValue(DB(), "SELECT Menge FROM bauteillager WHERE ID = 10").toInt(), 9);
}

TEST_P(ImportRoundTrip, ALineThatCannotBeReadRefusesTheWholeFile)
{
    DB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'NE555')");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* problem;
        bool lm358Listed; // the readable line's component, in the dry run's list beside the problem
    };
    const Case cases[] = {
        {"menge.csv", "Bauteil;Kiste;Menge\r\nLM358;Kiste 1;4\r\nNE555;Kiste 1;zwölf\r\n",
         "Datei menge.csv, Zeile 3, Spalte Menge: „zwölf“ ist keine Menge", true},
        {"negativ.csv", "Bauteil;Kiste;Menge\r\nLM358;Kiste 1;-4\r\n", "Zeile 2, Spalte Menge", false},
        {"ohne.csv", "Bauteil;Kiste;Menge\r\nLM358;Kiste 1;4\r\n;Kiste 2;1\r\n",
         "Zeile 3, Spalte Bauteil: kein Bauteil", true},
        {"lang.csv", "Bauteil;Kiste\r\n" + QByteArray(51, 'x') + ";Kiste 1\r\n", "länger als 50 Zeichen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const import::ImportResult result = importFile(DB(), writeText(QString::fromUtf8(c.name), c.bytes));
        EXPECT_FALSE(result.written);
        ASSERT_FALSE(result.problems.empty());
        EXPECT_TRUE(result.text().contains(QString::fromUtf8(c.problem))) << result.text().toStdString();
        EXPECT_TRUE(result.text().contains(QStringLiteral("Neu: Bauteil LM358")) == c.lm358Listed)
            << "the readable lines are listed too: " << result.text().toStdString();
        EXPECT_EQ(result.text().split(u'\n').at(1).left(7), "Fehler:") << "the problems come first";
        EXPECT_EQ(count(DB(), "bauteil"), 1);
        EXPECT_EQ(count(DB(), "kiste"), 0);
        EXPECT_EQ(count(DB(), "bauteillager"), 0);
    }
    EXPECT_THROW(importFile(DB(), writeText("kopf.csv", "Farbe;Menge\r\nrot;3\r\n")), import::ImportError);
}

TEST_P(ImportRoundTrip, TheToolTellsDoneRefusedAndBadInputApartByItsExitCode)
{
    DB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'NE555')");
    const QString good = writeText("gut.csv", "Bauteil;Kiste;Menge\r\nNE555;Kiste 1;7\r\n");
    const QString bad = writeText("schlecht.csv", "Bauteil;Kiste;Menge\r\nNE555;Kiste 1;sieben\r\n");
    const QString address = copytest::address(database());
    const ToolEnvironment password{{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}};
    auto run = [&](QStringList arguments) {
        return runTool(QStringLiteral(TEILVORRAT_IMPORT), QStringList{"--database", address} + arguments, password);
    };
    struct Case
    {
        QStringList arguments;
        int exitCode;
        const char* output;
        int quantity; // of the stock entry afterwards; -1: none there
    };
    const Case cases[] = {
        {{"--probelauf", good}, 0, "Neu: Lagereintrag NE555 in Kiste 1", -1},
        {{bad}, 1, "Zeile 2, Spalte Menge", -1},
        {{file("fehlt.csv")}, 2, "die Datei gibt es nicht", -1},
        {{"--spalte", "Kiste=Farbe", good}, 2, "--spalte", -1},
        {{writeText("calc.ods", "PK")}, 2, "als .xlsx oder CSV speichern", -1},
        {{good}, 0, "Importiert.", 7},
        {{good}, 0, "Nichts zu ändern", 7},
        {{"--spalte", "Menge=nicht importieren", writeText("null.csv", "Bauteil;Kiste;Menge\r\nNE555;Kiste 1;0\r\n")},
         0,
         "Unverändert: 1",
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.all().toStdString();
        EXPECT_TRUE(result.all().contains(QString::fromUtf8(c.output))) << result.all().toStdString();
        const QVariant quantity = db::queryValue(DB(), "SELECT Menge FROM bauteillager");
        EXPECT_EQ(quantity.isNull() ? -1 : quantity.toInt(), c.quantity);
    }
    const ToolRun exported = run({"--export", file("liste.xlsx")});
    EXPECT_EQ(exported.exitCode, 0) << exported.all().toStdString();
    const import::Sheet sheet = import::readSpreadsheet(file("liste.xlsx"));
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(import::sheetHeaders(sheet).join(u';'),
              QStringLiteral("Bauteil;Typ;Beschreibung;Handbuch;Gehäuse;Kiste;Lagerort;Menge;Lagernr;Lieferant;"
                             "Bestellnummer;Preis;Mindestbestand;Hersteller;MPN"));
    EXPECT_EQ(sheet.rows[1].cells.at(7).typeId(), QMetaType::Double) << "the quantity is a number cell";
}

TV_ON_BOTH_ENGINES(ImportRoundTrip);

} // namespace
