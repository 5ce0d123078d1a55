/*
 * Shows one label template as a column of group boxes and reads the edited values back. Two maps,
 * filled while the groups are built, hold the number fields by INI key and the check boxes by
 * line; connecting the signals, showing a template and reading it back all loop over them.
 * showTemplate() keeps a copy of the template, and values() writes the controls over that copy, so
 * whatever has no control here survives the round trip. An edit by the user ends in changed(),
 * while filling the form emits nothing.
 */
#include "labelpage/TemplateForm.h"

#include "labels/LabelTemplates.h"
#include "ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace labelpage {

namespace {

constexpr labels::Symbology Symbologies[] = {labels::Symbology::QrCode, labels::Symbology::DataMatrix,
                                             labels::Symbology::Code128};

// Has to match the keys sheetGroup() passes to addNumber(). A sheet key left out here would be
// read from and written to templates that are no sheet.
constexpr const char* SheetKeys[] = {"BogenBreite", "BogenHoehe", "ErstesLinks", "ErstesOben",
                                     "AbstandX",    "AbstandY",   "Spalten",     "Reihen"};

bool isSheetKey(const QString& key)
{
    for (const char* sheetKey : SheetKeys)
        if (key == QLatin1String(sheetKey))
            return true;
    return false;
}

} // namespace

TemplateForm::TemplateForm(QWidget* parent)
    : QWidget(parent), FName(new QLineEdit(this)), FEndless(new QCheckBox(QStringLiteral("&Endlosband"), this)),
      FCode(new QComboBox(this))
{
    setObjectName(QStringLiteral("frmVorlage"));
    FName->setObjectName(QStringLiteral("edName"));
    FEndless->setObjectName(QStringLiteral("chkEndlos"));
    FEndless->setToolTip(QStringLiteral("Band, das nach jedem Etikett abgeschnitten wird: die Höhe ist die Länge"));
    FCode->setObjectName(QStringLiteral("cboVorlageCode"));
    // The caption is only for display; the name travels as item data, which showTemplate()
    // searches and values() stores. A caption can therefore change without touching stored
    // templates.
    for (const labels::Symbology symbology : Symbologies)
        FCode->addItem(labels::symbologyCaption(symbology), labels::symbologyName(symbology));

    auto* name = new QFormLayout;
    name->addRow(QStringLiteral("&Name:"), FName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(name);
    layout->addWidget(sizeGroup());
    layout->addWidget(sheetGroup());
    layout->addWidget(linesGroup());
    layout->addStretch(1);

    // Connecting comes after the groups are built, because the loops below run over maps that
    // addNumber() and linesGroup() fill. A field added after this point would never report a
    // change.
    const auto tell = ui::guarded(this, [this] { emit changed(); });
    connect(FName, &QLineEdit::textEdited, this, tell);
    connect(FEndless, &QCheckBox::toggled, this, tell);
    connect(FCode, &QComboBox::currentIndexChanged, this, tell);
    for (const auto& [key, field] : FNumbers)
        connect(field, &QDoubleSpinBox::valueChanged, this, tell);
    for (const auto& [line, box] : FLines)
        connect(box, &QCheckBox::toggled, this, tell);
}

// Places a label and its field as one of the pairs in a grid row: pair 0 takes columns 0 and 1,
// pair 1 takes columns 2 and 3. The key becomes both the object name and the entry in FNumbers,
// and that entry alone makes the field take part in signals, showTemplate(), values() and
// fieldOf().
void TemplateForm::addNumber(QGridLayout* grid, int row, int pair, const char* key, const QString& caption,
                             double maximum, int decimals)
{
    auto* field = new QDoubleSpinBox(this);
    field->setObjectName(QStringLiteral("ed") + QLatin1String(key));
    field->setLocale(QLocale(QLocale::German)); // "99,1", as the user writes it
    // Decimals are set before the range because the spin box rounds its limits to them. With 0
    // decimals, as for columns and rows, the field accepts whole numbers only.
    field->setDecimals(decimals);
    field->setRange(0, maximum);
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    grid->addWidget(label, row, 2 * pair);
    grid->addWidget(field, row, 2 * pair + 1);
    FNumbers[QString::fromLatin1(key)] = field;
}

// Two values a row, the one across before the one down: a screen of 1024 × 768 shows the whole dialog.
QWidget* TemplateForm::sizeGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Etikett"), this);
    auto* grid = new QGridLayout(group);
    addNumber(grid, 0, 0, "Breite", QStringLiteral("&Breite (mm):"), 1000, 2);
    addNumber(grid, 0, 1, "Hoehe", QStringLiteral("&Höhe (mm):"), 1000, 2);
    // Column 3 is the field column of pair 1, so the box sits right below the height, whose
    // meaning it changes.
    grid->addWidget(FEndless, 1, 3);
    addNumber(grid, 2, 0, "RandLinks", QStringLiteral("&Rand links (mm):"), 1000, 2);
    addNumber(grid, 2, 1, "RandOben", QStringLiteral("Rand oben (mm):"), 1000, 2);
    addNumber(grid, 3, 0, "RandRechts", QStringLiteral("Rand rechts (mm):"), 1000, 2);
    addNumber(grid, 3, 1, "RandUnten", QStringLiteral("Rand unten (mm):"), 1000, 2);
    auto* code = new QLabel(QStringLiteral("&Code:"), this);
    code->setBuddy(FCode);
    // Placed by hand because it is no number field: columns 0 and 1 are what pair 0 would take,
    // which leaves pair 1 of this row for the font size.
    grid->addWidget(code, 4, 0);
    grid->addWidget(FCode, 4, 1);
    addNumber(grid, 4, 1, "MinSchrift", QStringLiteral("&Kleinste Schrift (pt):"), 72, 1);
    return group;
}

QWidget* TemplateForm::sheetGroup()
{
    // Kept as a member, unlike the other groups, because showTemplate() enables or disables it as
    // a whole.
    FSheet = new QGroupBox(QStringLiteral("Bogen"), this);
    FSheet->setObjectName(QStringLiteral("grpBogen"));
    auto* grid = new QGridLayout(FSheet);
    addNumber(grid, 0, 0, "BogenBreite", QStringLiteral("Bogenbreite (mm):"), 2000, 2);
    addNumber(grid, 0, 1, "BogenHoehe", QStringLiteral("Bogenhöhe (mm):"), 2000, 2);
    addNumber(grid, 1, 0, "ErstesLinks", QStringLiteral("Erstes Etikett links (mm):"), 2000, 2);
    addNumber(grid, 1, 1, "ErstesOben", QStringLiteral("Erstes Etikett oben (mm):"), 2000, 2);
    addNumber(grid, 2, 0, "AbstandX", QStringLiteral("Abstand &waagrecht (mm):"), 2000, 2);
    addNumber(grid, 2, 1, "AbstandY", QStringLiteral("Abstand senkrecht (mm):"), 2000, 2);
    addNumber(grid, 3, 0, "Spalten", QStringLiteral("S&palten:"), 50, 0);
    addNumber(grid, 3, 1, "Reihen", QStringLiteral("Reihen:"), 50, 0);
    return FSheet;
}

QWidget* TemplateForm::linesGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Zeilen"), this);
    auto* grid = new QGridLayout(group);
    constexpr int Columns = 3;
    int i = 0;
    for (const labels::LabelLine line : labels::allLines()) {
        auto* box = new QCheckBox(labels::lineCaption(line), group);
        box->setObjectName(QStringLiteral("chkZeile_") + labels::lineKey(line));
        // Fills row by row: the fifth box, i = 4, lands in row 1, column 1.
        grid->addWidget(box, i / Columns, i % Columns);
        FLines[line] = box;
        ++i;
    }
    return group;
}

void TemplateForm::showTemplate(const labels::LabelTemplate& label, bool renamable)
{
    FShown = label;
    // Without the blockers here and in the loops, each setter could emit changed() halfway
    // through, and a listener calling values() would get a mix of the old and the new template.
    const QSignalBlocker blockName(FName), blockEndless(FEndless), blockCode(FCode);
    FName->setText(label.name);
    FName->setReadOnly(!renamable);
    FEndless->setChecked(label.media == labels::LabelTemplate::Media::Endless);
    FEndless->setEnabled(!label.isSheet());
    FCode->setCurrentIndex(FCode->findData(labels::symbologyName(label.symbology)));
    for (const auto& [key, field] : FNumbers) {
        const QSignalBlocker block(field);
        // For a template that is no sheet, the sheet fields show 0 instead of asking the template
        // for values; values() skips the same fields, so these zeros are not written back.
        field->setValue(label.isSheet() || !isSheetKey(key) ? labels::templateValue(label, key).toDouble() : 0);
    }
    FSheet->setEnabled(label.isSheet());
    for (const auto& [line, box] : FLines) {
        const QSignalBlocker block(box);
        box->setChecked(label.lines.count(line) > 0);
    }
}

labels::LabelTemplate TemplateForm::values() const
{
    labels::LabelTemplate label = FShown;
    label.name = FName->text().trimmed();
    // A sheet keeps its media: its check box is disabled, and reading it would turn the sheet into
    // a roll.
    if (!label.isSheet())
        label.media =
            FEndless->isChecked() ? labels::LabelTemplate::Media::Endless : labels::LabelTemplate::Media::Roll;
    labels::setTemplateValue(label, QStringLiteral("Code"), FCode->currentData().toString());
    // The number is written with a decimal point whatever the field's locale, so "99,10" on screen
    // becomes "99.1". Ten significant digits are ample for at most 2000 with two decimals.
    for (const auto& [key, field] : FNumbers)
        if (label.isSheet() || !isSheetKey(key))
            labels::setTemplateValue(label, key, QString::number(field->value(), 'g', 10));
    // The copy still holds the lines of the template shown; without clearing, an unchecked line
    // would stay in.
    label.lines.clear();
    for (const auto& [line, box] : FLines)
        if (box->isChecked())
            label.lines.insert(line);
    return label;
}

QWidget* TemplateForm::fieldOf(const QString& key) const
{
    if (key == u"Name")
        return FName;
    const auto found = FNumbers.find(key);
    return found == FNumbers.end() ? nullptr : found->second;
}

} // namespace labelpage
