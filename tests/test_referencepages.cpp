// The address, package and box pages: their fields, grids, lookups and handlers, in the real main window.
#include "db/Dataset.h"
#include "editing/AddressPage.h"
#include "editing/CasePage.h"
#include "support/MainWindowFixture.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTest>

using testsupport::Engine;
using testsupport::MainWindowFixture;

// Drives the address, package and box pages through the real main window and checks what grids,
// edits and the database then hold. Input goes in as simulated clicks and key presses on widgets
// found by object name, while checkDB() seeds rows and reads back what was stored. Rows written
// that way appear in the window only after reconnect(), so tests seed first, reconnect, then look.
// A confirmation must be answered through dialogs() before the click that raises it. The last
// class repeats an address's life cycle on MariaDB.
class ReferencePagesTest : public MainWindowFixture
{
protected:
    template <class T = QWidget> T* control(const QString& name)
    {
        auto* found = frm().findChild<T*>(name);
        // This records a failure but does not return, so a missing widget still reaches the caller
        // as null; loops over names assert where they go on to use the pointer.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QWidget* pageOf(QWidget* widget)
    {
        // A tab page's parent is the stacked widget inside QTabWidget, and only its grandparent is
        // pgMain, hence the two levels. A widget outside pgMain climbs to its top-level window.
        while (widget->parentWidget() && widget->parentWidget()->parentWidget() != frm().pgMain)
            widget = widget->parentWidget();
        return widget;
    }
    void click(const QString& name)
    {
        auto* pressed = control<QAbstractButton>(name);
        // The page has to be in front first, since the simulated click is meant for a widget that
        // is on screen.
        frm().pgMain->setCurrentWidget(pageOf(pressed));
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    void type(const QString& editName, const QString& text)
    {
        auto* edit = control<ui::DBEdit>(editName);
        frm().pgMain->setCurrentWidget(pageOf(edit));
        edit->setFocus();
        // With everything selected, the first key replaces the old content; without it "Umbenannt"
        // would be added to "Neu".
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Reopens the window's datasets so rows written behind its back are shown.
    void reconnect()
    {
        frm().DB.disconnect();
        // Calling the timer's handler directly reopens the connection now, without waiting for the
        // interval to pass.
        frm().tmrBackgroundTimer();
    }
    QVariant scalar(const QString& sql)
    {
        db::Dataset query(checkDB(), QStringLiteral("qCheck"), true);
        query.setSql(sql);
        query.open();
        // No row gives an invalid QVariant, which isNull() reports just like a stored NULL.
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }
    // A missing row, a NULL and a real 0 all come out as 0, so tests that must tell them apart
    // check scalar() as well.
    long long count(const QString& sql) { return scalar(sql).toLongLong(); }
    // The text a grid shows in a row for a field.
    static QString cell(ui::DBGrid* grid, int row, const QString& fieldName)
    {
        ui::DatasetModel& model = grid->datasetModel();
        // The column is found through the field, so callers don't depend on the grid's column
        // order.
        const int column = model.columnOf(model.dataset()->findField(fieldName));
        return model.data(model.index(row, column)).toString();
    }
    // The name a lookup dataset holds for a key, or "-" when the key is missing.
    static QString lookupName(db::Dataset& lookup, int id)
    {
        // locate() also moves the lookup's cursor to the row it finds.
        return lookup.locate(QStringLiteral("ID"), id) ? lookup.fieldByName(QStringLiteral("Bezeichnung")).asString()
                                                       : QStringLiteral("-");
    }
};

TEST_F(ReferencePagesTest, GridsShowTheVisibleFieldsInOrder)
{
    const std::pair<const char*, QStringList> grids[] = {
        {"grdAddr", {"Bezeichnung", "Firma", "Strasse", "PLZ", "Ort", "Name", "Telefon", "Internet", "KundNr"}},
        {"grdCase", {"Bezeichnung", "Pins", "Raster", "SMD", "Text"}},
        {"grdKiste", {"Bezeichnung", "Lagerort", "Nummer", "PosX", "PosY", "Groesse"}},
    };
    for (const auto& [name, titles] : grids) {
        auto* grid = control<ui::DBGrid>(QString::fromUtf8(name));
        QStringList shown;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            shown << grid->model()->headerData(c, Qt::Horizontal).toString();
        // Comparing whole lists catches a missing, an extra and a swapped column alike.
        EXPECT_EQ(shown, titles) << name;
    }
}

TEST_F(ReferencePagesTest, EditsCarryTheirCaptionAndField)
{
    const std::tuple<const char*, const char*, const char*> edits[] = {
        {"edAdrBezeichnung", "Bezeichnung", "Bezeichnung"},
        {"edAdrFirma", "Firma", "Firma"},
        {"edAdrStrasse", "Strasse", "Strasse"},
        {"edAdrPLZ", "PLZ/Ort", "PLZ"},
        {"edAdrInternet", "Internet", "Internet"},
        {"edAdrKundNr", "Kunden-Nr", "KundNr"},
        {"edAdrName", "Name", "Name"},
        {"edAdrTelefon", "Telefon", "Telefon"},
        {"edAdrMobil", "Mobil", "Mobil"},
        {"edAdrFax", "Fax", "Fax"},
        {"edAdrEMail", "E-Mail", "EMail"},
        {"edAdrUsSTID", "UsSt-ID", "UsSTID"},
        {"edCaseBezeichnung", "Bezeichnung", "Bezeichnung"},
        {"edCasePins", "Pins", "Pins"},
        {"edCaseRaster", "Raster", "Raster"},
        {"edKisteBezeichnung", "Bezeichnung", "Bezeichnung"},
        {"edKisteLagerort", "Lagerort", "Lagerort"},
        {"edKisteNummer", "Nummer", "Nummer"},
        {"edKisteGroesse", "Größe", "Groesse"},
        {"edKistePosX", "Pos X", "PosX"},
        {"edKistePosY", "Pos Y", "PosY"},
    };
    for (const auto& [editName, caption, fieldName] : edits) {
        auto* edit = control<ui::DBEdit>(QString::fromUtf8(editName));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->property("dataField").toString(), QString::fromUtf8(fieldName)) << editName;
        // Texts of all labels that have this edit as buddy are joined: no label gives an empty
        // string and two give a doubled caption, so only exactly one right label passes.
        QString captions;
        for (QLabel* label : frm().findChildren<QLabel*>())
            if (label->buddy() == edit)
                captions += label->text();
        EXPECT_EQ(captions, QString::fromUtf8(caption)) << editName;
    }
    // Only the field is checked here, because the shared caption "PLZ/Ort" has edAdrPLZ as its
    // buddy.
    EXPECT_EQ(control<ui::DBEdit>("edAdrOrt")->property("dataField").toString(), "Ort");
    EXPECT_EQ(control<QWidget>("DBMemo1")->property("dataField").toString(), "Bemerkung");
    EXPECT_EQ(control<QWidget>("DBMemo2")->property("dataField").toString(), "Text");
    EXPECT_EQ(control<QAbstractButton>("spInternet")->toolTip(), "Öffne Web-Browser");
    EXPECT_EQ(control<QAbstractButton>("btnCaseBild")->text(), "Bild");
}

TEST_F(ReferencePagesTest, OverlongTextCannotBeTyped)
{
    const std::pair<const char*, int> edits[] = {
        {"edAdrBezeichnung", 50}, {"edAdrPLZ", 15}, {"edAdrUsSTID", 25}, {"edAdrKundNr", 30}, {"edKisteLagerort", 100},
    };
    // 120 characters exceed the largest limit below, 100, so every edit in the list has to cut
    // something off.
    const QString tooLong(120, u'x');
    for (const auto& [editName, size] : edits) {
        type(QString::fromUtf8(editName), tooLong);
        auto* edit = control<ui::DBEdit>(QString::fromUtf8(editName));
        // The length is taken from the field, not from the edit's text, so the limit is proved for
        // what reaches the dataset: of 120 typed characters edAdrPLZ keeps 15.
        EXPECT_EQ(edit->field()->asString().size(), size) << editName;
    }
}

TEST_F(ReferencePagesTest, NewPackageReadsNeinAndTheCheckBoxStoresJa)
{
    click("spCNew");
    type("edCaseBezeichnung", "SO-8");
    click("spCSave");
    auto* grdCase = control<ui::DBGrid>("grdCase");
    EXPECT_EQ(cell(grdCase, 0, "SMD"), "Nein");
    EXPECT_FALSE(control<ui::DBCheckBox>("DBCheckBox2")->isChecked());
    EXPECT_EQ(count("SELECT SMD FROM `case`"), 0);
    // count() would turn NULL into 0 too, so this line proves that a real 0 was stored for the
    // untouched check box.
    EXPECT_FALSE(scalar("SELECT SMD FROM `case`").isNull());

    control<ui::DBCheckBox>("DBCheckBox2")->click();
    click("spCSave");
    EXPECT_EQ(cell(grdCase, 0, "SMD"), "Ja");
    EXPECT_EQ(count("SELECT SMD FROM `case`"), 1);
}

TEST_F(ReferencePagesTest, PitchShowsTwoDecimalsOfTheLocale)
{
    // A default-constructed QLocale copies the current default, so it must be taken before
    // setDefault(). The EXPECT checks below don't leave the test, so the restoring line at the end
    // is reached even when they fail.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The three values cover a full pair of decimals, one that needs a zero added (2.5 to 2,50)
    // and a whole number (3 to 3,00).
    checkDB().exec("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('DIP-8', 2.54)");
    checkDB().exec("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('SOT-23', 2.5)");
    checkDB().exec("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('TO-220', 3)");
    reconnect();
    auto* grdCase = control<ui::DBGrid>("grdCase");
    const QStringList shown{cell(grdCase, 0, "Raster"), cell(grdCase, 1, "Raster"), cell(grdCase, 2, "Raster")};
    EXPECT_EQ(shown, (QStringList{"2,54", "2,50", "3,00"}));
    // The edit shows the current record only, so the cursor has to be on the row whose text is
    // expected.
    frm().qCase.locate("Bezeichnung", "SOT-23");
    EXPECT_EQ(control<ui::DBEdit>("edCaseRaster")->text(), "2,50");
    QLocale::setDefault(saved);
}

// Every change of a reference table reaches its lookup dataset at once: pick lists and display texts follow.
TEST_F(ReferencePagesTest, LookupsFollowSaveRenameAndDelete)
{
    struct Table
    {
        // The letter completes the button names: "A" gives spANew, spASave and spADelete.
        const char* letter;
        const char* nameEdit;
        db::Dataset& query;
        db::Dataset& lookup;
    };
    const Table tables[] = {
        {"A", "edAdrBezeichnung", frm().qAdr, frm().qRAdr},
        {"C", "edCaseBezeichnung", frm().qCase, frm().qRCase},
        {"K", "edKisteBezeichnung", frm().qKiste, frm().qRKiste},
    };
    for (const Table& t : tables) {
        const QString sp = QStringLiteral("sp") + QLatin1String(t.letter);
        click(sp + "New");
        type(QString::fromUtf8(t.nameEdit), "Neu");
        click(sp + "Save");
        // The new record is still current after saving. Its ID is the key for all later lookups
        // and stays valid through the rename, so the test stops if there is none.
        const int id = t.query.fieldByName("ID").asInteger();
        ASSERT_GT(id, 0) << t.letter;
        EXPECT_EQ(lookupName(t.lookup, id), "Neu") << t.letter;

        type(QString::fromUtf8(t.nameEdit), "Umbenannt");
        EXPECT_EQ(lookupName(t.lookup, id), "Neu") << "an unsaved edit is not shown yet";
        click(sp + "Save");
        EXPECT_EQ(lookupName(t.lookup, id), "Umbenannt") << t.letter;

        // The answer is set before the click because the question comes up while the click is
        // being handled.
        dialogs().answer(ui::mbYes);
        click(sp + "Delete");
        EXPECT_EQ(lookupName(t.lookup, id), "-") << t.letter;
    }
}

TEST_F(ReferencePagesTest, LookupsCloseAndOpenWithTheirDataset)
{
    frm().DB.disconnect();
    for (db::Dataset* lookup : {&frm().qRAdr, &frm().qRCase, &frm().qRKiste})
        EXPECT_FALSE(lookup->active()) << lookup->name().toStdString();
    frm().tmrBackgroundTimer();
    for (db::Dataset* lookup : {&frm().qRAdr, &frm().qRCase, &frm().qRKiste})
        EXPECT_TRUE(lookup->active()) << lookup->name().toStdString();
}

TEST_F(ReferencePagesTest, DeletingAPackageDeletesItsPictureOnlyWhenConfirmed)
{
    checkDB().exec("INSERT INTO foto (ID, Bezeichnung) VALUES (41, 'Bild QFN')");
    // No package refers to picture 42; it is there to show that deletion follows Foto_ID and does
    // not empty the table.
    checkDB().exec("INSERT INTO foto (ID, Bezeichnung) VALUES (42, 'Bild anderes')");
    checkDB().exec("INSERT INTO `case` (Bezeichnung, Foto_ID) VALUES ('QFN-16', 41)");
    reconnect();

    dialogs().answer(ui::mbNo);
    click("spCDelete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM `case`"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM foto"), 2);

    dialogs().answer(ui::mbYes);
    click("spCDelete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM `case`"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM foto WHERE ID=41"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM foto WHERE ID=42"), 1);
}

TEST_F(ReferencePagesTest, PackagePictureIsQueriedPerPackageNotPerEdit)
{
    // No foto rows with these IDs are needed, as the test only counts openings and compares the
    // query text.
    checkDB().exec("INSERT INTO `case` (Bezeichnung, Foto_ID) VALUES ('A-Gehaeuse', 11)");
    checkDB().exec("INSERT INTO `case` (Bezeichnung, Foto_ID) VALUES ('B-Gehaeuse', 12)");
    int opens = 0;
    // Set before reconnect() so that the first opening is counted. The lambda refers to the local
    // counter, which is why the handler is cleared before the test ends.
    frm().qFoto1.afterOpen = [&](db::Dataset&) { ++opens; };
    reconnect();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(frm().qFoto1.sqlText(), "SELECT * FROM foto WHERE ID=11");

    auto* grdCase = control<ui::DBGrid>("grdCase");
    frm().pgMain->setCurrentWidget(frm().tabCase);
    // Moving to the second row changes the package and so raises the count from 1 to 2.
    grdCase->selectRow(1);
    EXPECT_EQ(frm().qCase.fieldByName("Bezeichnung").asString(), "B-Gehaeuse");
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(frm().qFoto1.sqlText(), "SELECT * FROM foto WHERE ID=12");
    EXPECT_EQ(frm().tabCase->LastCaseID, frm().qCase.fieldByName("ID").asInteger());

    // Neither the two edits nor the save changes the record's ID or Foto_ID, so the count has to
    // stay at 2.
    type("edCaseBezeichnung", "B2");
    type("edCasePins", "8");
    click("spCSave");
    EXPECT_EQ(opens, 2) << "editing the same package queries no picture";
    frm().qFoto1.afterOpen = nullptr;
}

TEST_F(ReferencePagesTest, WebButtonFollowsTheInternetField)
{
    checkDB().exec("INSERT INTO adr (Bezeichnung, Internet) VALUES ('Mit', 'www.example.com')");
    // Internet is left out, so this row holds NULL and the button has to be disabled on it.
    checkDB().exec("INSERT INTO adr (Bezeichnung) VALUES ('Ohne')");
    reconnect();
    auto* spInternet = control<QAbstractButton>("spInternet");
    frm().qAdr.locate("Bezeichnung", "Mit");
    EXPECT_TRUE(spInternet->isEnabled());
    frm().qAdr.locate("Bezeichnung", "Ohne");
    EXPECT_FALSE(spInternet->isEnabled());
    type("edAdrInternet", "w");
    EXPECT_TRUE(spInternet->isEnabled()) << "as soon as something is typed";
    // Aborting drops the unsaved "w", so the field is empty again and the button must follow
    // without a change of record.
    click("spAAbort");
    EXPECT_FALSE(spInternet->isEnabled());
}

// Overriding engine() moves the whole fixture to MariaDB, which goes by Engine::Mysql here. TEST_F
// ties each test to the class it names, so the tests above are not run again through this one.
class ReferencePagesOnMariaDb : public ReferencePagesTest
{
protected:
    Engine engine() const override { return Engine::Mysql; }
};

TEST_F(ReferencePagesOnMariaDb, EditSaveAndDeleteAnAddress)
{
    click("spANew");
    type("edAdrBezeichnung", "Conrad");
    type("edAdrOrt", "Hirschau");
    click("spASave");
    const int id = frm().qAdr.fieldByName("ID").asInteger();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT Ort FROM adr WHERE ID=" + QString::number(id)).toString(), "Hirschau");
    // No step here types a change date, so a value in AendDatum shows that saving filled it in.
    // The table holds one row, so no WHERE is needed.
    EXPECT_FALSE(scalar("SELECT AendDatum FROM adr").isNull());
    EXPECT_EQ(lookupName(frm().qRAdr, id), "Conrad");

    // No new record is started, so this save updates the address just stored and the same ID must
    // return the new town.
    type("edAdrOrt", "Wernberg");
    click("spASave");
    EXPECT_EQ(scalar("SELECT Ort FROM adr WHERE ID=" + QString::number(id)).toString(), "Wernberg");

    click("spANew");
    type("edAdrBezeichnung", "Conrad");
    click("spASave");
    // A refused save leaves the dataset in Insert with the typed record pending, so it has to be
    // aborted before the next step.
    EXPECT_EQ(frm().qAdr.state(), db::DatasetState::Insert) << "the unique name is refused on MariaDB too";
    click("spAAbort");

    dialogs().answer(ui::mbYes);
    click("spADelete");
    // Zero rows shows both that the first "Conrad" was deleted and that the refused second one was
    // never stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM adr"), 0);
}
