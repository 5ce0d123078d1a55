// "Etikettenvorlagen", driven through its controls as a user does: a built-in template changed, kept in the INI file,
// read back by a program started anew and set back; a new template made from one shown and deleted again; values that
// make no label refused with the field named; the preview following what is typed.

#include "app/Mnemonics.h"
#include "core/IniFile.h"
#include "labelpage/LabelPrintDialog.h"
#include "labelpage/TemplateEditor.h"
#include "labels/LabelTemplates.h"
#include "support/ProgramFolder.h"
#include "support/ScanWorkshop.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace {

// Works the template editor through its controls, found by object name, and then reads the INI
// file again to see what was saved. Calling open() puts a fresh editor on the same file, which
// stands for a restart of the program. A question the editor will ask needs its answer queued in
// the scripted dialogs before the action that raises it. The last fixture opens the editor from
// the print dialog and follows a new template into the print job.
std::vector<labels::Label> samples()
{
    return {labels::Label{labels::OwnCode{labels::OwnCode::Kind::Box, 12},
                          {{labels::LabelLine::Name, QStringLiteral("Widerstände 0805")},
                           {labels::LabelLine::Place, QStringLiteral("Regal A, X 3, Y 2")}}}};
}

// Every caption's Alt letter in a dialog leads to its control, none twice.
void expectLettersOfTheirOwn(const QWidget& dialog)
{
    // Maps a letter to the caption that used it last, so a clash can name both captions.
    QMap<QChar, QString> seen;
    QStringList captions;
    // findChildren() searches at every depth, so controls inside group boxes are included.
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        captions << label->text();
        // Without a buddy the letter leads nowhere, and the "&" is shown.
        EXPECT_TRUE(mnemonicOf(label->text()).isNull() || label->buddy()) << label->text().toStdString();
    }
    for (const QString& caption : captions) {
        const QChar letter = mnemonicOf(caption);
        // A caption without a letter cannot clash.
        if (letter.isNull())
            continue;
        EXPECT_FALSE(seen.contains(letter)) << caption.toStdString() << " and " << seen[letter].toStdString() << " in "
                                            << dialog.objectName().toStdString();
        seen[letter] = caption;
    }
}

class TemplateEditing : public ::testing::Test
{
protected:
    void SetUp() override { dialogs = &ScriptedDialogs::install(); }
    void TearDown() override
    {
        // The editor goes first, while the scripted dialogs are still installed.
        editor.reset();
        ScriptedDialogs::uninstall();
    }
    // The editor as the program opens it, on the INI file as it is now: a new start of the program.
    labelpage::TemplateEditor& open(const QString& current)
    {
        // The new editor is built before the assignment destroys the old one. Controls fetched
        // with field() before this call belong to the old editor and must not be used afterwards.
        editor = std::make_unique<labelpage::TemplateEditor>(folder.iniFile(), samples(), current);
        return *editor;
    }
    template <typename W> W* field(const char* name) const
    {
        // A name that is not found is recorded as a failure that tells which control was meant.
        W* found = editor->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Types into a number field as the user does, over what it holds.
    void type(const char* name, const QString& text)
    {
        auto* box = field<QDoubleSpinBox>(name);
        // With the old text selected, the first key replaces it. Real key strokes pass through the
        // field's own input handling, which setValue() would skip.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void click(const char* name) { field<QPushButton>(name)->click(); }
    void choose(const QString& name)
    {
        auto* list = field<QListWidget>("lstVorlagen");
        // Matched by the beginning, because an entry's text may end in an addition such as
        // "(geändert)" or "(eigene)".
        const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchStartsWith);
        ASSERT_FALSE(items.isEmpty()) << name.toStdString();
        list->setCurrentItem(items.first());
    }
    QString status() const { return field<QLabel>("lblVorlageStatus")->text(); }
    std::vector<labels::LabelTemplate> saved() const
    {
        // Parses the file anew at each call, so values that are only typed do not appear.
        return labels::configuredTemplates(core::IniFile(folder.iniFile()));
    }
    // The page shown in the preview, as width / height.
    double previewAspect() const
    {
        auto* preview = field<QPrintPreviewWidget>("prvVorlage");
        // Has the preview laid out again before its scene is measured.
        preview->updatePreview();
        const auto* view = preview->findChild<QGraphicsView*>();
        // The scene lists its items from the topmost down, so the last one is the bottommost.
        const QList<QGraphicsItem*> items = view->scene()->items();
        if (items.isEmpty())
            return 0;
        // A page's item holds its shadow on the right and below, as wide as its frame on the left and above.
        const QRectF item = items.last()->boundingRect();
        // The item's left and top are negative, as the frame lies outside the page. With a left of
        // -4 and a width of 65, the page is 65 - 8 = 57 wide.
        return (item.width() + 2 * item.left()) / (item.height() + 2 * item.top());
    }
    // Declared before the editor and therefore destroyed after it.
    ProgramFolder folder;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<labelpage::TemplateEditor> editor;
};

TEST_F(TemplateEditing, ABuiltInOneChangedIsKeptUnderItsNameReadAfterARestartAndSetBack)
{
    // A section of another kind, there to show that saving a template leaves the rest of the file
    // alone.
    folder.writeIni("[DB]\nProtocol=sqlite-3\n");
    open(QStringLiteral("Dymo 11354"));
    EXPECT_TRUE(field<QLineEdit>("edName")->isReadOnly()); // a built-in one keeps its name
    // Saving is not offered as long as nothing has been changed.
    EXPECT_FALSE(field<QPushButton>("btnSpeichern")->isEnabled());
    EXPECT_NEAR(previewAspect(), 57.0 / 32, 0.03);
    type("edBreite", QStringLiteral("80"));
    type("edRandLinks", QStringLiteral("4,5"));
    field<QCheckBox>("chkZeile_Inhalt")->setChecked(false);
    field<QCheckBox>("chkEndlos")->setChecked(true);
    auto* code = field<QComboBox>("cboVorlageCode");
    // Chosen by its text, so the order of the codes in the list does not matter.
    code->setCurrentIndex(code->findText(QStringLiteral("DataMatrix")));
    EXPECT_NEAR(previewAspect(), 80.0 / 32, 0.05); // the preview follows what is typed
    // The status line describes the values in the fields, although nothing has been saved yet.
    EXPECT_EQ(status(), QStringLiteral("Eingebaute Vorlage: 80 × 32 mm, Endlosband"));
    click("btnSpeichern");
    EXPECT_TRUE(field<QListWidget>("lstVorlagen")->currentItem()->text().endsWith(QStringLiteral("(geändert)")));

    const core::IniFile ini(folder.iniFile());
    EXPECT_EQ(ini.readString(QStringLiteral("DB"), QStringLiteral("Protocol"), QString()), "sqlite-3");
    // The changed template keeps the built-in name; its origin tells the two states apart.
    EXPECT_EQ(labels::templateOrigin(ini, QStringLiteral("Dymo 11354")), labels::TemplateOrigin::ChangedBuiltIn);
    // The name is given in lower case on purpose: the template is found regardless of case.
    open(QStringLiteral("dymo 11354")); // a new start
    EXPECT_EQ(field<QDoubleSpinBox>("edBreite")->value(), 80);
    EXPECT_EQ(field<QDoubleSpinBox>("edRandLinks")->value(), 4.5);
    EXPECT_FALSE(field<QCheckBox>("chkZeile_Inhalt")->isChecked());
    // Only the line switched off is stored as off; the other one keeps its setting.
    EXPECT_TRUE(field<QCheckBox>("chkZeile_Ort")->isChecked());
    EXPECT_EQ(field<QComboBox>("cboVorlageCode")->currentText(), QStringLiteral("DataMatrix"));
    const labels::LabelTemplate* dymo = labels::findTemplate(saved(), QStringLiteral("Dymo 11354"));
    EXPECT_EQ(dymo->description(), QStringLiteral("80 × 32 mm, Endlosband"));
    EXPECT_EQ(dymo->symbology, labels::Symbology::DataMatrix);

    EXPECT_FALSE(field<QPushButton>("btnLoeschen")->isEnabled()); // built in: set back, not deleted
    // Setting back asks for confirmation, so the answer is queued first.
    dialogs->answer(ui::mbYes);
    click("btnZuruecksetzen");
    EXPECT_EQ(field<QDoubleSpinBox>("edBreite")->value(), 57);
    // Read from the file again: the template counts as built in once more, with its 57 mm and its
    // roll.
    EXPECT_EQ(labels::templateOrigin(core::IniFile(folder.iniFile()), QStringLiteral("Dymo 11354")),
              labels::TemplateOrigin::BuiltIn);
    EXPECT_EQ(labels::findTemplate(saved(), QStringLiteral("Dymo 11354"))->description(),
              QStringLiteral("57 × 32 mm, Rolle"));
}

TEST_F(TemplateEditing, ANewOneFromTheOneShownIsTheUsersOwnUntilDeleted)
{
    open(QStringLiteral("Avery L7163"));
    EXPECT_TRUE(field<QWidget>("grpBogen")->isEnabled());
    // Changed before the copy is made, to show that the copy takes the edited value 1 while the
    // saved original keeps its 2 columns.
    type("edSpalten", QStringLiteral("1"));
    click("btnNeu");
    auto* name = field<QLineEdit>("edName");
    EXPECT_EQ(name->text(), QStringLiteral("Avery L7163 (Kopie)"));
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_EQ(field<QDoubleSpinBox>("edSpalten")->value(), 1); // the values as edited
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Werkstatt einspaltig"));
    // Typed with a decimal comma; the file gives back 55.45 after the restart.
    type("edErstesLinks", QStringLiteral("55,45"));
    click("btnSpeichern");
    EXPECT_EQ(field<QListWidget>("lstVorlagen")->currentItem()->text(),
              QStringLiteral("Werkstatt einspaltig (eigene)"));
    EXPECT_EQ(labels::findTemplate(saved(), QStringLiteral("Avery L7163"))->columns, 2); // stays as it was

    open(QStringLiteral("Werkstatt einspaltig")); // a new start
    const labels::LabelTemplate* own = labels::findTemplate(saved(), QStringLiteral("Werkstatt einspaltig"));
    ASSERT_TRUE(own);
    // The "1 × 7" comes from the column typed before copying and the rows taken over from the
    // Avery sheet.
    EXPECT_EQ(own->description(), QStringLiteral("99,1 × 38,1 mm, A4-Bogen 1 × 7"));
    EXPECT_EQ(own->firstLabel.x(), 55.45);
    // There is no built-in state to go back to for the user's own template, so it can be deleted
    // but not set back.
    EXPECT_FALSE(field<QPushButton>("btnZuruecksetzen")->isEnabled());
    dialogs->answer(ui::mbNo); // asked first
    click("btnLoeschen");
    EXPECT_TRUE(labels::findTemplate(saved(), QStringLiteral("Werkstatt einspaltig")));
    dialogs->answer(ui::mbYes);
    click("btnLoeschen");
    EXPECT_FALSE(labels::findTemplate(saved(), QStringLiteral("Werkstatt einspaltig")));
    // The whole text of the file is searched, so neither a section nor a value with that name may
    // be left behind.
    EXPECT_FALSE(core::IniFile(folder.iniFile()).text().contains(QStringLiteral("Werkstatt")));
    EXPECT_TRUE(
        field<QListWidget>("lstVorlagen")->findItems(QStringLiteral("Werkstatt"), Qt::MatchStartsWith).isEmpty());
    EXPECT_EQ(saved().size(), labels::builtInTemplates().size());
}

TEST_F(TemplateEditing, ValuesThatMakeNoLabelAreRefusedNamingTheField)
{
    // A message begins with the caption of the field at fault. For the left margin it also gives
    // the sum: 57 - 60 - 2 is below the 5 mm that must remain.
    const struct
    {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"edBreite", "0", "Breite: "},
        {"edHoehe", "0", "Höhe: "},
        {"edRandLinks", "60", "Rand links: 60 mm und Rand rechts 2 mm lassen von 57 mm Breite keine 5 mm"},
        {"edRandOben", "30", "Rand oben: "},
        {"edMinSchrift", "0", "Kleinste Schrift: "},
    };
    for (const auto& c : cases) {
        // A fresh editor for each case, so that a wrong value does not carry over into the next
        // one.
        open(QStringLiteral("Dymo 11354"));
        type(c.field, QString::fromLatin1(c.typed));
        // The fault is already shown while typing, before any attempt to save.
        EXPECT_TRUE(status().startsWith(QString::fromUtf8(c.message))) << status().toStdString();
        dialogs->answer(ui::mbOK);
        click("btnSpeichern");
        ASSERT_FALSE(dialogs->calls().empty());
        EXPECT_EQ(dialogs->calls().back().caption, QStringLiteral("Vorlage nicht gespeichert"));
        EXPECT_TRUE(dialogs->calls().back().text.startsWith(QString::fromUtf8(c.message)))
            << dialogs->calls().back().text.toStdString();
        // focusWidget() names the control that has the focus within the editor even when its
        // window is not the active one.
        EXPECT_EQ(editor->focusWidget(), field<QWidget>(c.field)) << c.field;
        EXPECT_FALSE(QFile::exists(folder.iniFile())) << c.field; // nothing written
        // The refused value is still an unsaved change, so closing asks about it.
        dialogs->answer(ui::mbDiscard);
        editor->reject();
    }
    open(QStringLiteral("Avery L7163"));
    click("btnNeu");
    // A new template is allowed a name of its own, but not an empty one.
    field<QLineEdit>("edName")->clear();
    dialogs->answer(ui::mbOK);
    click("btnSpeichern");
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(QStringLiteral("Name: ")))
        << dialogs->calls().back().text.toStdString();
    // Differs from the built-in name only in case and is refused as a duplicate, since templates
    // are found regardless of case.
    QTest::keyClicks(field<QLineEdit>("edName"), QStringLiteral("dymo 11354"));
    dialogs->answer(ui::mbOK);
    click("btnSpeichern");
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("Name: eine Vorlage „dymo 11354“ gibt es schon"));
    EXPECT_FALSE(QFile::exists(folder.iniFile()));
    dialogs->answer(ui::mbDiscard);
    editor->reject();
}

// A value written by hand finer than its field shows (an eighth of an inch, 3.175 mm) is no change while the user
// leaves it, and stays as written when another value of the template is saved.
TEST_F(TemplateEditing, AFinerValueFromTheFileIsKeptUntilItIsTyped)
{
    folder.writeIni("[Etikett Dymo 11354]\nRandLinks=3.175\nRandOben=1.5875\n");
    open(QStringLiteral("Dymo 11354"));
    editor->show();
    // Showing 3.175 with fewer decimals must not count as an edit.
    EXPECT_FALSE(field<QPushButton>("btnSpeichern")->isEnabled());
    // The calls add up over the test, so the number before and after is compared.
    const std::size_t asked = dialogs->calls().size();
    click("btnSchliessen"); // nothing changed: nothing asked
    EXPECT_EQ(dialogs->calls().size(), asked);
    EXPECT_FALSE(editor->isVisible());

    open(QStringLiteral("Dymo 11354"));
    // The left margin is not touched here, so saving has to write it back as 3.175, not as the
    // rounded value on display.
    type("edHoehe", QStringLiteral("30"));
    type("edRandOben", QStringLiteral("2"));
    click("btnSpeichern");
    const labels::LabelTemplate* dymo = labels::findTemplate(saved(), QStringLiteral("Dymo 11354"));
    ASSERT_TRUE(dymo);
    EXPECT_EQ(dymo->size.height(), 30);
    EXPECT_EQ(dymo->margins.left(), 3.175);
    EXPECT_EQ(dymo->margins.top(), 2); // typed: what the field shows
}

// The INI file takes a decimal point as well as a comma, and so does a field: "62.5" typed is 62,5 mm, not 625 mm
// (the German field would read the point as a thousands separator while still showing "62.5").
TEST_F(TemplateEditing, APointTypedIsTheDecimalComma)
{
    open(QStringLiteral("Dymo 11354"));
    editor->show();
    // Both the value and the text are checked, because a field could show "62.5" and still hold
    // 625.
    type("edBreite", QStringLiteral("62.5"));
    type("edRandLinks", QStringLiteral("2.25"));
    EXPECT_EQ(field<QDoubleSpinBox>("edBreite")->value(), 62.5);
    EXPECT_TRUE(field<QDoubleSpinBox>("edBreite")->text().startsWith(QStringLiteral("62,5")))
        << field<QDoubleSpinBox>("edBreite")->text().toStdString();
    click("btnSpeichern");
    const labels::LabelTemplate* dymo = labels::findTemplate(saved(), QStringLiteral("Dymo 11354"));
    ASSERT_TRUE(dymo);
    EXPECT_EQ(dymo->size.width(), 62.5);
    EXPECT_EQ(dymo->margins.left(), 2.25);
}

TEST_F(TemplateEditing, ChangesNotSavedAreAskedForBeforeTheyAreLost)
{
    open(QStringLiteral("Thermo 50 × 25 mm"));
    editor->show();
    type("edHoehe", QStringLiteral("30"));
    // Cancel has to undo the new selection as well: the list asks to change templates, but the
    // fields stay with the edited one.
    dialogs->answer(ui::mbCancel); // stays
    choose(QStringLiteral("Dymo 11354"));
    EXPECT_EQ(field<QLineEdit>("edName")->text(), QStringLiteral("Thermo 50 × 25 mm"));
    EXPECT_EQ(field<QDoubleSpinBox>("edHoehe")->value(), 30);
    // The same choice again, now saving first: the 30 reaches the file before the other template
    // fills the fields.
    dialogs->answer(ui::mbSave); // saved, then the other one shown
    choose(QStringLiteral("Dymo 11354"));
    EXPECT_EQ(field<QLineEdit>("edName")->text(), QStringLiteral("Dymo 11354"));
    EXPECT_EQ(labels::findTemplate(saved(), QStringLiteral("Thermo 50 × 25 mm"))->size.height(), 30);

    type("edHoehe", QStringLiteral("40"));
    // Closing asks the same question as choosing another template; after Cancel the window stays
    // open.
    dialogs->answer(ui::mbCancel);
    click("btnSchliessen");
    EXPECT_TRUE(editor->isVisible());
    dialogs->answer(ui::mbDiscard);
    click("btnSchliessen");
    EXPECT_FALSE(editor->isVisible());
    // The discarded 40 was not written, so the height is still the 32 mm of the built-in template.
    EXPECT_EQ(labels::findTemplate(saved(), QStringLiteral("Dymo 11354"))->size.height(), 32);
    const std::size_t asked = dialogs->calls().size();
    open(QStringLiteral("Dymo 11354"));
    click("btnSchliessen"); // nothing changed: nothing asked
    EXPECT_EQ(dialogs->calls().size(), asked);
}

class TemplatesFromThePrintDialog : public ScanWorkshopWithDialogs
{
protected:
    // The print dialog and the editor it opens share this folder's INI file, which is how a saved
    // template gets from one to the other.
    ProgramFolder folder;
};

TEST_P(TemplatesFromThePrintDialog, TheEditorOpensOnTheTemplateChosenAndItsChangesArePrinted)
{
    labelpage::LabelPrintDialog dialog(DB(), {labels::OwnCode::Kind::Box, {box}}, folder.iniFile());
    dialog.show();
    expectLettersOfTheirOwn(dialog);
    auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("cboVorlage"));
    // The list text goes on with the template's description, so only its beginning is matched.
    choice->setCurrentIndex(choice->findText(QStringLiteral("Brother QL 62 × 29 mm"), Qt::MatchStartsWith));
    // The editor opens without blocking: the click returns, and the editor is then found as a
    // child of the print dialog.
    dialog.findChild<QPushButton*>(QStringLiteral("btnVorlagen"))->click();
    auto* editor = dialog.findChild<labelpage::TemplateEditor*>(QStringLiteral("dlgVorlagen"));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    expectLettersOfTheirOwn(*editor);
    EXPECT_EQ(editor->currentName(), QStringLiteral("Brother QL 62 × 29 mm"));
    // The copy keeps the proposed name "(Kopie)" and differs from its source only in the code.
    editor->findChild<QPushButton*>(QStringLiteral("btnNeu"))->click();
    auto* code = editor->findChild<QComboBox*>(QStringLiteral("cboVorlageCode"));
    code->setCurrentIndex(code->findText(QStringLiteral("Code 128")));
    editor->findChild<QPushButton*>(QStringLiteral("btnSpeichern"))->click();
    editor->findChild<QPushButton*>(QStringLiteral("btnSchliessen"))->click();
    QApplication::processEvents(); // the editor deletes itself

    // After the editor closes, the print dialog has the new template in its list and selected.
    EXPECT_TRUE(choice->currentText().startsWith(QStringLiteral("Brother QL 62 × 29 mm (Kopie) – 62 × 29 mm, Rolle")))
        << choice->currentText().toStdString();
    EXPECT_EQ(dialog.job().labelTemplate.name, QStringLiteral("Brother QL 62 × 29 mm (Kopie)"));
    EXPECT_EQ(dialog.job().symbology, labels::Symbology::Code128); // the template's code, chosen with it
    // Choosing another template brings its own code along, so Code 128 does not stick.
    choice->setCurrentIndex(0);
    EXPECT_EQ(dialog.job().symbology, labels::Symbology::QrCode);
}

INSTANTIATE_TEST_SUITE_P(Engines, TemplatesFromThePrintDialog, ::testing::Values(Engine::Sqlite), engineName);

} // namespace
