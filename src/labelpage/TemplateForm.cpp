#include "labelpage/TemplateForm.h"

#include "labels/LabelTemplates.h"
#include "ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace labelpage {

namespace {

constexpr labels::Symbology Symbologies[] = {labels::Symbology::QrCode, labels::Symbology::DataMatrix,
                                             labels::Symbology::Code128};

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

    const auto tell = ui::guarded(this, [this] { emit changed(); });
    connect(FName, &QLineEdit::textEdited, this, tell);
    connect(FEndless, &QCheckBox::toggled, this, tell);
    connect(FCode, &QComboBox::currentIndexChanged, this, tell);
    for (const auto& [key, field] : FNumbers)
        connect(field, &QDoubleSpinBox::valueChanged, this, tell);
    for (const auto& [line, box] : FLines)
        connect(box, &QCheckBox::toggled, this, tell);
}

void TemplateForm::addNumber(QFormLayout* form, const char* key, const QString& caption, double maximum, int decimals)
{
    auto* field = new QDoubleSpinBox(this);
    field->setObjectName(QStringLiteral("ed") + QLatin1String(key));
    field->setLocale(QLocale(QLocale::German)); // "99,1", as the user writes it
    field->setDecimals(decimals);
    field->setRange(0, maximum);
    form->addRow(caption, field);
    FNumbers[QString::fromLatin1(key)] = field;
}

QWidget* TemplateForm::sizeGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Etikett"), this);
    auto* form = new QFormLayout(group);
    addNumber(form, "Breite", QStringLiteral("&Breite (mm):"), 1000, 2);
    addNumber(form, "Hoehe", QStringLiteral("&Höhe (mm):"), 1000, 2);
    form->addRow(QString(), FEndless);
    addNumber(form, "RandLinks", QStringLiteral("&Rand links (mm):"), 1000, 2);
    addNumber(form, "RandOben", QStringLiteral("Rand oben (mm):"), 1000, 2);
    addNumber(form, "RandRechts", QStringLiteral("Rand rechts (mm):"), 1000, 2);
    addNumber(form, "RandUnten", QStringLiteral("Rand unten (mm):"), 1000, 2);
    form->addRow(QStringLiteral("&Code:"), FCode);
    addNumber(form, "MinSchrift", QStringLiteral("&Kleinste Schrift (pt):"), 72, 1);
    return group;
}

QWidget* TemplateForm::sheetGroup()
{
    FSheet = new QGroupBox(QStringLiteral("Bogen"), this);
    FSheet->setObjectName(QStringLiteral("grpBogen"));
    auto* form = new QFormLayout(FSheet);
    addNumber(form, "BogenBreite", QStringLiteral("Bogenbreite (mm):"), 2000, 2);
    addNumber(form, "BogenHoehe", QStringLiteral("Bogenhöhe (mm):"), 2000, 2);
    addNumber(form, "ErstesLinks", QStringLiteral("Erstes Etikett links (mm):"), 2000, 2);
    addNumber(form, "ErstesOben", QStringLiteral("Erstes Etikett oben (mm):"), 2000, 2);
    addNumber(form, "AbstandX", QStringLiteral("Abstand &waagrecht (mm):"), 2000, 2);
    addNumber(form, "AbstandY", QStringLiteral("Abstand senkrecht (mm):"), 2000, 2);
    addNumber(form, "Spalten", QStringLiteral("S&palten:"), 50, 0);
    addNumber(form, "Reihen", QStringLiteral("Reihen:"), 50, 0);
    return FSheet;
}

QWidget* TemplateForm::linesGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Zeilen"), this);
    auto* grid = new QGridLayout(group);
    int i = 0;
    for (const labels::LabelLine line : labels::allLines()) {
        auto* box = new QCheckBox(labels::lineCaption(line), group);
        box->setObjectName(QStringLiteral("chkZeile_") + labels::lineKey(line));
        grid->addWidget(box, i / 2, i % 2);
        FLines[line] = box;
        ++i;
    }
    return group;
}

void TemplateForm::showTemplate(const labels::LabelTemplate& label, bool renamable)
{
    FShown = label;
    const QSignalBlocker blockName(FName), blockEndless(FEndless), blockCode(FCode);
    FName->setText(label.name);
    FName->setReadOnly(!renamable);
    FEndless->setChecked(label.media == labels::LabelTemplate::Media::Endless);
    FEndless->setEnabled(!label.isSheet());
    FCode->setCurrentIndex(FCode->findData(labels::symbologyName(label.symbology)));
    for (const auto& [key, field] : FNumbers) {
        const QSignalBlocker block(field);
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
    if (!label.isSheet())
        label.media =
            FEndless->isChecked() ? labels::LabelTemplate::Media::Endless : labels::LabelTemplate::Media::Roll;
    labels::setTemplateValue(label, QStringLiteral("Code"), FCode->currentData().toString());
    for (const auto& [key, field] : FNumbers)
        if (label.isSheet() || !isSheetKey(key))
            labels::setTemplateValue(label, key, QString::number(field->value(), 'g', 10));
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
