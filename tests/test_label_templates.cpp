// The user's label templates in the INI file: their own ones beside the built-in ones, a built-in one changed and set
// back, and numbers that make no label refused with the field they concern.

#include "core/IniFile.h"
#include "labels/LabelTemplates.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace labels;

namespace {

// Saves, changes and removes label templates in an INI file and checks what configuredTemplates()
// and templateOrigin() then make of it. A test takes a copy of a built-in template through
// builtIn(), alters it, and hands it to saveTemplate(), which writes a section named after the
// template. Edits show at once in the IniFile object they were made on, while a second object from
// ini() reads the file and needs updateFile() first. The temporary folder is new for each test, so
// no section carries over. The last test needs no file and checks the validation alone.
class UserTemplates : public ::testing::Test
{
protected:
    core::IniFile ini() const { return core::IniFile(FDir.filePath(QStringLiteral("teilvorrat.ini"))); }
    // Returns a copy, so a test can change it freely. The name must be a built-in one, as the
    // search result is dereferenced unchecked.
    static LabelTemplate builtIn(const QString& name) { return *findTemplate(builtInTemplates(), name); }
    QTemporaryDir FDir;
};

TEST_F(UserTemplates, AnOwnTemplateIsKeptBesideTheBuiltInOnesAndReadBack)
{
    LabelTemplate own = builtIn(QStringLiteral("Avery L7160"));
    own.name = QStringLiteral("Zweckform 3475");
    own.size = QSizeF(70, 36);
    // Three columns of 70 mm fill the 210 mm of an A4 sheet, and eight rows of 36 mm from 4.5 mm
    // down end at 292.5 of 297 mm, so the template passes the check on saving.
    own.pitch = QSizeF(70, 36);
    own.firstLabel = QPointF(0, 4.5);
    own.rows = 8;
    own.symbology = Symbology::DataMatrix;
    own.lines = {LabelLine::Name, LabelLine::CodeText};
    {
        core::IniFile file = ini();
        // A setting of another section, to show that saving a template leaves the rest of the file
        // alone.
        file.writeString(QStringLiteral("DB"), QStringLiteral("Protocol"), QStringLiteral("sqlite-3"));
        saveTemplate(file, own);
        ASSERT_TRUE(file.updateFile());
    }
    // A new object, so what follows comes from the file and not from the writer's memory.
    const core::IniFile file = ini();
    EXPECT_EQ(file.readString(QStringLiteral("DB"), QStringLiteral("Protocol"), QString()), "sqlite-3");
    EXPECT_EQ(file.readString(QStringLiteral("Etikett Zweckform 3475"), QStringLiteral("Code"), QString()),
              "datamatrix");
    const std::vector<LabelTemplate> templates = configuredTemplates(file);
    ASSERT_EQ(templates.size(), builtInTemplates().size() + 1);
    // Own templates come after the built-in ones, so the single new one is last.
    const LabelTemplate& read = templates.back();
    EXPECT_EQ(read.name, own.name);
    EXPECT_EQ(read.description(), QStringLiteral("70 × 36 mm, A4-Bogen 3 × 8"));
    EXPECT_EQ(read.firstLabel, own.firstLabel);
    EXPECT_EQ(read.symbology, Symbology::DataMatrix);
    EXPECT_EQ(read.lines, own.lines);
    EXPECT_EQ(templateOrigin(file, own.name), TemplateOrigin::Own);
    EXPECT_EQ(templateOrigin(file, QStringLiteral("Avery L7160")), TemplateOrigin::BuiltIn);
}

TEST_F(UserTemplates, AChangedBuiltInOneIsSetBackByRemovingIt)
{
    LabelTemplate roll = builtIn(QStringLiteral("Brother QL 62 × 29 mm"));
    roll.media = LabelTemplate::Media::Endless;
    roll.size.setHeight(50);
    core::IniFile file = ini();
    saveTemplate(file, roll);
    // Asked for in lower case on purpose: names are matched without regard to case.
    EXPECT_EQ(templateOrigin(file, QStringLiteral("brother ql 62 × 29 mm")), TemplateOrigin::ChangedBuiltIn);
    std::vector<LabelTemplate> templates = configuredTemplates(file);
    EXPECT_EQ(templates.size(), builtInTemplates().size()); // the same one, changed: no second of its name
    EXPECT_EQ(findTemplate(templates, roll.name)->description(), QStringLiteral("62 × 50 mm, Endlosband"));

    // Removing takes away the stored section, and the built-in values show through again.
    removeTemplate(file, roll.name);
    EXPECT_EQ(templateOrigin(file, roll.name), TemplateOrigin::BuiltIn);
    templates = configuredTemplates(file);
    EXPECT_EQ(findTemplate(templates, roll.name)->description(), QStringLiteral("62 × 29 mm, Rolle"));
}

TEST_F(UserTemplates, SavingReplacesEveryKeyAndRefusesWhatMakesNoLabel)
{
    core::IniFile file = ini();
    LabelTemplate sheet = builtIn(QStringLiteral("Avery L7163"));
    sheet.name = QStringLiteral("Mein Bogen");
    saveTemplate(file, sheet);
    LabelTemplate roll = builtIn(QStringLiteral("Dymo 11354"));
    roll.name = QStringLiteral("mein bogen"); // the same section: the sheet's keys go with it
    saveTemplate(file, roll);
    // The default "-" comes back only if the key is gone. A leftover column count would mix the
    // old sheet into the new roll.
    EXPECT_EQ(file.readString(QStringLiteral("Etikett Mein Bogen"), QStringLiteral("Spalten"), QStringLiteral("-")),
              "-");
    EXPECT_EQ(findTemplate(configuredTemplates(file), QStringLiteral("Mein Bogen"))->description(),
              QStringLiteral("57 × 32 mm, Rolle"));

    LabelTemplate bad = roll;
    // A left margin of 60 mm is wider than the 57 mm label, so no room for print is left.
    bad.margins.setLeft(60);
    // The text is kept to show that a refused save changes nothing: the check has to come before
    // the old section's keys are removed.
    const QString before = file.text();
    EXPECT_THROW(saveTemplate(file, bad), std::invalid_argument);
    bad = roll;
    bad.name = QStringLiteral(" ");
    EXPECT_THROW(saveTemplate(file, bad), std::invalid_argument);
    EXPECT_EQ(file.text(), before);
}

// A template may show no line at all, only its code: that reads back as none, not as every line.
TEST_F(UserTemplates, ATemplateWithoutLinesReadsBackWithNone)
{
    // A changed built-in template and an own one: for the first, an empty list must not fall back
    // to the built-in lines.
    for (const char* name : {"Dymo 11354", "Nur Code"}) {
        LabelTemplate label = builtIn(QStringLiteral("Dymo 11354"));
        label.name = QString::fromUtf8(name);
        label.lines.clear();
        core::IniFile file = ini();
        saveTemplate(file, label);
        ASSERT_TRUE(file.updateFile());
        EXPECT_TRUE(findTemplate(configuredTemplates(ini()), label.name)->lines.empty()) << name;
    }
    core::IniFile file = ini();
    // An empty number, unlike an empty list of lines, counts as not given, so the width stays at
    // the built-in 50 mm.
    file.writeString(QStringLiteral("Etikett Thermo 50 × 25 mm"), QStringLiteral("Breite"), QString());
    EXPECT_EQ(findTemplate(configuredTemplates(file), QStringLiteral("Thermo 50 × 25 mm"))->size.width(), 50);
}

TEST_F(UserTemplates, AnOwnSectionThatMakesNoLabelIsLeftOut)
{
    core::IniFile file = ini();
    // The first section lacks a size, the second has an unknown kind, and the third gives just
    // what a label needs.
    const std::pair<const char*, const char*> sections[] = {
        {"Etikett Ohne Größe", "Art=Rolle"},
        {"Etikett Falsche Art", "Art=Tapete\nBreite=50\nHoehe=20"},
        {"Etikett Gut", "Art=Endlos\nBreite=50\nHoehe=20\nCode=code128"},
    };
    for (const auto& [section, keys] : sections)
        for (const QString& line : QString::fromUtf8(keys).split(u'\n'))
            file.writeString(QString::fromUtf8(section), line.section(u'=', 0, 0), line.section(u'=', 1));
    const std::vector<LabelTemplate> templates = configuredTemplates(file);
    // Three sections but one more template: the two faulty ones are passed over without an
    // exception and do not stop the good one from being read.
    ASSERT_EQ(templates.size(), builtInTemplates().size() + 1);
    EXPECT_EQ(templates.back().name, QStringLiteral("Gut"));
    EXPECT_EQ(templates.back().symbology, Symbology::Code128);
    EXPECT_EQ(templates.back().description(), QStringLiteral("50 × 20 mm, Endlosband"));
}

// Each fault names the field it concerns, by the key the editor finds the field by.
TEST(TemplateFaults, NameTheFieldAtFault)
{
    // Each case spoils one value of a valid sheet. With margins of 95 and 3 mm, a 99.1 mm label
    // keeps 1.1 mm, less than the 5 required. With three columns, the first label's offset and two
    // pitches make 207.85 mm, and the label's own 99.1 mm brings the edge to 306.95, beyond the
    // 210 mm sheet.
    const struct
    {
        const char* key;
        const char* value;
        const char* faultKey;
        // Only the beginning of the message; cases that end after the colon leave the wording
        // open.
        const char* message;
    } cases[] = {
        {"Breite", "0", "Breite", "Breite: "},
        {"Hoehe", "0", "Hoehe", "Höhe: "},
        {"RandLinks", "95", "RandLinks", "Rand links: 95 mm und Rand rechts 3 mm lassen von 99,1 mm Breite keine 5 mm"},
        {"RandUnten", "35", "RandUnten", "Rand unten: "},
        {"RandOben", "-1", "RandOben", "Rand oben: ein Rand ist nicht negativ"},
        {"MinSchrift", "0", "MinSchrift", "Kleinste Schrift: "},
        {"Spalten", "0", "Spalten", "Spalten: "},
        {"Spalten", "3", "Spalten", "Spalten: 3 Etiketten nebeneinander reichen bis 306,95 mm, der Bogen ist 210 mm"},
        {"Reihen", "8", "Reihen", "Reihen: 8 Etiketten untereinander"},
        {"AbstandX", "90", "AbstandX", "Abstand waagrecht: 90 mm ist weniger als die Breite des Etiketts (99,1 mm)"},
        {"AbstandY", "30", "AbstandY", "Abstand senkrecht: "},
        {"BogenBreite", "0", "BogenBreite", "Bogenbreite: "},
        {"ErstesOben", "-2", "ErstesOben", "Erstes Etikett oben: "},
    };
    const LabelTemplate sheet = *findTemplate(builtInTemplates(), QStringLiteral("Avery L7163"));
    // The untouched sheet must pass, or a fault below could come from something other than the
    // changed value.
    ASSERT_FALSE(sheet.check());
    for (const auto& c : cases) {
        // A fresh copy for each case, so that faults do not add up.
        LabelTemplate changed = sheet;
        // Setting accepts a readable number even if it makes no label, such as 0 or -1; judging it
        // is left to check().
        ASSERT_TRUE(setTemplateValue(changed, QLatin1String(c.key), QLatin1String(c.value))) << c.key;
        const std::optional<TemplateFault> fault = changed.check();
        ASSERT_TRUE(fault) << c.key << "=" << c.value;
        EXPECT_EQ(fault->key, QLatin1String(c.faultKey)) << c.key << "=" << c.value;
        EXPECT_TRUE(fault->message.startsWith(QString::fromUtf8(c.message))) << fault->message.toStdString();
        EXPECT_EQ(changed.fault(), fault->message);
    }
    LabelTemplate roll = *findTemplate(builtInTemplates(), QStringLiteral("Dymo 11354"));
    // Setting fails for text that is no number and, in the next line, for a key that does not
    // exist.
    EXPECT_FALSE(setTemplateValue(roll, QStringLiteral("Breite"), QStringLiteral("breit")));
    EXPECT_FALSE(setTemplateValue(roll, QStringLiteral("Farbe"), QStringLiteral("rot")));
    // A decimal comma is read as well, as a German user types it.
    EXPECT_TRUE(setTemplateValue(roll, QStringLiteral("Breite"), QStringLiteral("54,5")));
    EXPECT_EQ(roll.size.width(), 54.5);
}

} // namespace
