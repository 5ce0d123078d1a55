/*
 * Reads the labels of a selection once, when the dialog is built, and draws the preview, the paper
 * print and the PDF from that same list. Template, code and first position come from job(), which
 * reads the controls at the moment it is called. A change of a control leads to updatePreview(),
 * which makes the preview widget ask for its pages through paintRequested. FTemplates and the rows
 * of the template box must stay in step, because the current index of the box is used directly as
 * the index into the vector.
 */
#include "labelpage/LabelPrintDialog.h"

#include "core/IniFile.h"
#include "core/ProgramFolders.h"
#include "labelpage/TemplateEditor.h"
#include "labels/LabelData.h"
#include "labels/LabelTemplates.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace labelpage {

namespace {

using Kind = labels::OwnCode::Kind;

// Component leaves the switch instead of returning inside it, so the function ends in a return for
// whatever value the kind has. Without a default, a compiler can warn when a new kind is not
// handled here.
std::vector<labels::Label> labelsOf(db::Connection& DB, const LabelSelection& selection)
{
    switch (selection.kind) {
    case Kind::Box:
        return labels::boxLabels(DB, selection.ids);
    case Kind::StockEntry:
        return labels::stockLabels(DB, selection.ids);
    case Kind::Component:
        break;
    }
    return labels::componentLabels(DB, selection.ids);
}

bool showPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Etiketten drucken"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

LabelPrintDialog::LabelPrintDialog(db::Connection& DB, const LabelSelection& selection, QString iniFileName,
                                   QWidget* parent)
    : QDialog(parent), FIniFile(std::move(iniFileName)), FLabels(labelsOf(DB, selection)),
      FTemplate(new QComboBox(this)), FSymbology(new QComboBox(this)), FStart(new QSpinBox(this)),
      FPreview(new QPrintPreviewWidget(this)), FStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("dlgEtiketten"));
    setWindowTitle(QStringLiteral("Etiketten drucken (%1)").arg(FLabels.size()));
    // Set before any button can be pressed; btnPrintClick() calls whatever is stored here at that
    // time.
    choosePrinter = [this](QPrinter& printer) { return showPrintDialog(printer, this); };
    FTemplate->setObjectName(QStringLiteral("cboVorlage"));
    FSymbology->setObjectName(QStringLiteral("cboCode"));
    // The enum value travels as item data: job() casts it back and templateChanged() searches by
    // it, so the order of the items is free to change.
    for (const labels::Symbology symbology :
         {labels::Symbology::QrCode, labels::Symbology::DataMatrix, labels::Symbology::Code128})
        FSymbology->addItem(labels::symbologyCaption(symbology), int(symbology));
    FStart->setObjectName(QStringLiteral("edBeginn"));
    FPreview->setObjectName(QStringLiteral("prvEtiketten"));
    FPreview->setZoomFactor(1); // the label as large as it will be printed: what fits on it is seen as it is
    FStatus->setObjectName(QStringLiteral("lblEtikettStatus"));
    FStatus->setWordWrap(true);

    auto* form = new QFormLayout;
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(FTemplate, 1);
    auto* edit = new QPushButton(QStringLiteral("Vorlagen b&earbeiten …"), this);
    edit->setObjectName(QStringLiteral("btnVorlagen"));
    edit->setAutoDefault(false);
    templateRow->addWidget(edit);
    auto* templateLabel = new QLabel(QStringLiteral("&Vorlage:"), this);
    templateLabel->setBuddy(FTemplate); // a row of a layout gets no buddy of its own
    form->addRow(templateLabel, templateRow);
    form->addRow(QStringLiteral("&Code:"), FSymbology);
    form->addRow(QStringLiteral("&beginnen bei Etikett:"), FStart);
    auto* buttons = new QDialogButtonBox(this);
    // The accepted signal of the button box is not connected, so despite its AcceptRole this
    // button prints and leaves the dialog open for another run.
    QPushButton* print = buttons->addButton(QStringLiteral("&Drucken …"), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("btnDrucken"));
    QPushButton* pdf = buttons->addButton(QStringLiteral("Als &PDF speichern"), QDialogButtonBox::ActionRole);
    pdf->setObjectName(QStringLiteral("btnPdf"));
    QPushButton* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnSchliessen"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FPreview, 1);
    layout->addWidget(FStatus);
    layout->addWidget(buttons);

    connect(FTemplate, &QComboBox::currentIndexChanged, this, ui::guarded(this, [this] { templateChanged(); }));
    connect(FSymbology, &QComboBox::currentIndexChanged, this, ui::guarded(this, [this] { updatePreview(); }));
    connect(FStart, &QSpinBox::valueChanged, this, ui::guarded(this, [this] { updatePreview(); }));
    // The preview also writes FReport, so lastReport() describes whichever ran last, a preview or
    // a real output.
    connect(FPreview, &QPrintPreviewWidget::paintRequested, this,
            ui::guarded(this, [this](QPrinter* printer) { FReport = labels::printLabels(*printer, job()); }));
    connect(print, &QPushButton::clicked, this, ui::guarded(this, [this] { btnPrintClick(); }));
    connect(pdf, &QPushButton::clicked, this, ui::guarded(this, [this] { btnPdfClick(); }));
    connect(edit, &QPushButton::clicked, this, ui::guarded(this, [this] { btnVorlagenClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 560);
    // Comes last because it draws the first preview: paintRequested must be connected by then, and
    // job() needs a filled FTemplates.
    fillTemplates(QString());
}

// An index of -1 (nothing selected) counts as the first template. FTemplates must not be empty, or
// at() throws.
labels::LabelJob LabelPrintDialog::job() const
{
    const int index = std::max(0, FTemplate->currentIndex());
    return labels::LabelJob{FTemplates.at(std::size_t(index)), labels::Symbology(FSymbology->currentData().toInt()),
                            FStart->value(), FLabels};
}

void LabelPrintDialog::fillTemplates(const QString& select)
{
    FTemplates = labels::configuredTemplates(core::IniFile(FIniFile));
    // Clearing and refilling would otherwise emit index changes and run templateChanged() on a
    // half-filled box.
    const QSignalBlocker block(FTemplate);
    FTemplate->clear();
    for (const labels::LabelTemplate& label : FTemplates)
        FTemplate->addItem(label.name + QStringLiteral(" – ") + label.description());
    const labels::LabelTemplate* selected = labels::findTemplate(FTemplates, select);
    // findTemplate() gives a pointer into FTemplates, so the subtraction yields the row: the third
    // element gives 2. A name that is not found selects row 0.
    FTemplate->setCurrentIndex(selected ? int(selected - FTemplates.data()) : 0);
    // Called by hand since the signals are blocked, and needed even if the row is the same,
    // because the template's values may have been edited.
    templateChanged();
}

// Puts the template's own code and range of start positions into the controls, so a code picked by
// hand lasts until the next change of template.
void LabelPrintDialog::templateChanged()
{
    const labels::LabelTemplate& label = FTemplates.at(std::size_t(std::max(0, FTemplate->currentIndex())));
    {
        const QSignalBlocker block(FSymbology); // one preview, below
        FSymbology->setCurrentIndex(FSymbology->findData(int(label.symbology)));
    }
    // The spin box clamps its value to the new range: a start at 20 becomes 8 on a sheet of 8
    // labels.
    FStart->setRange(1, label.labelsPerPage());
    FStart->setEnabled(label.isSheet());
    if (!label.isSheet())
        FStart->setValue(1);
    updatePreview();
}

void LabelPrintDialog::updatePreview()
{
    FPreview->updatePreview();
}

void LabelPrintDialog::btnPrintClick()
{
    // Taken before the print dialog opens, so the page size set on the printer and the labels
    // printed belong to the same template.
    const labels::LabelJob printed = job();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Etiketten"));
    printer.setPageLayout(labels::pageLayoutFor(printed.labelTemplate)); // the dialog shows the label's own size
    if (!choosePrinter(printer))
        return;
    tell(QStringLiteral("Gedruckt"), labels::printLabels(printer, printed));
}

void LabelPrintDialog::btnPdfClick()
{
    const QString file = ui::Dialogs::saveFileName(QStringLiteral("Etiketten als PDF speichern"),
                                                   core::ProgramFolders::made(core::ProgramFolders::Kind::PrintOuts),
                                                   QStringLiteral("Etiketten.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    tell(QStringLiteral("Gespeichert: ") + file, labels::writeLabelPdf(file, job()));
}

void LabelPrintDialog::btnVorlagenClick()
{
    auto* editor = new TemplateEditor(FIniFile, FLabels, job().labelTemplate.name, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // The editor is still alive in this slot, since WA_DeleteOnClose deletes it later from the
    // event loop. Its current name keeps the selection on the template last shown there.
    connect(editor, &QDialog::finished, this,
            ui::guarded(this, [this, editor] { fillTemplates(editor->currentName()); }));
    editor->open();
}

// Keeps the report and shows it, for example "Gedruckt (30 Etiketten, 2 Seiten)", followed by the
// shortened texts if there are any.
void LabelPrintDialog::tell(const QString& what, const labels::PrintReport& report)
{
    FReport = report;
    QString text = QStringLiteral("%1 (%2 Etiketten, %3 Seiten)").arg(what).arg(FLabels.size()).arg(report.pages);
    if (!report.shortened.isEmpty())
        text += QStringLiteral(". Gekürzt (mit …): ") + report.shortened.join(QStringLiteral(", "));
    FStatus->setText(text);
}

} // namespace labelpage
