/*
 * Edits label templates in a form and writes them to the INI file, with a preview drawn from the
 * sample labels. FEntries holds the templates as saved, plus a new one not yet written, while
 * typed values live in the form alone; modified() finds edits by comparing the two. FShownRow ties
 * the list, the form and FEntries together and is set by fillList(). A successful save, or the
 * confirmed removal of a saved template, goes through write() and then reload(), which rebuilds
 * FEntries from the file. Changing the row or closing first passes keepOrDropEdits(), which can
 * hold the user back.
 */
#include "labelpage/TemplateEditor.h"

#include "core/IniFile.h"
#include "labelpage/TemplateForm.h"
#include "labels/LabelDocument.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace labelpage {

namespace {

using Origin = labels::TemplateOrigin;

const QString Caption = QStringLiteral("Etikettenvorlagen");
const QString NotSaved = QStringLiteral("Vorlage nicht gespeichert");

// The name is compared with case, so changing "Regal" to "regal" counts as an edit, although the
// two clash as names elsewhere in this class.
bool sameValues(const labels::LabelTemplate& a, const labels::LabelTemplate& b)
{
    if (a.name != b.name)
        return false;
    for (const QString& key : labels::templateKeyNames())
        if (labels::templateValue(a, key) != labels::templateValue(b, key))
            return false;
    return true;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    made->setAutoDefault(false); // Enter in a field is no click
    return made;
}

} // namespace

TemplateEditor::TemplateEditor(QString iniFileName, std::vector<labels::Label> samples, const QString& current,
                               QWidget* parent)
    : QDialog(parent), FIniFile(std::move(iniFileName)), FSamples(std::move(samples)), FList(new QListWidget(this)),
      FForm(new TemplateForm(this)), FPreview(new QPrintPreviewWidget(this)), FStatus(new QLabel(this)),
      FSave(button(QStringLiteral("&Speichern"), "btnSpeichern", this)),
      FNew(button(QStringLiteral("Als neue &Vorlage"), "btnNeu", this)),
      FDelete(button(QStringLiteral("&Löschen"), "btnLoeschen", this)),
      FReset(button(QStringLiteral("&Zurücksetzen"), "btnZuruecksetzen", this))
{
    setObjectName(QStringLiteral("dlgVorlagen"));
    setWindowTitle(Caption);
    FList->setObjectName(QStringLiteral("lstVorlagen"));
    FPreview->setObjectName(QStringLiteral("prvVorlage"));
    FPreview->setZoomMode(QPrintPreviewWidget::FitInView); // a whole sheet as well as a small label
    FStatus->setObjectName(QStringLiteral("lblVorlageStatus"));
    FStatus->setWordWrap(true);
    QPushButton* close = button(QStringLiteral("Schließen"), "btnSchliessen", this);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(FList, 1);
    listColumn->addWidget(FNew);
    listColumn->addWidget(FDelete);
    listColumn->addWidget(FReset);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(FPreview, 1);
    previewColumn->addWidget(FStatus);
    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn, 1);
    columns->addWidget(FForm);
    columns->addLayout(previewColumn, 2);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(FSave, QDialogButtonBox::AcceptRole);
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    connect(FList, &QListWidget::currentRowChanged, this, ui::guarded(this, [this](int row) { rowChanged(row); }));
    connect(FForm, &TemplateForm::changed, this, ui::guarded(this, [this] { valuesChanged(); }));
    // Draws the values in the form, not the saved ones, starting at the first position and with
    // the template's own code.
    connect(FPreview, &QPrintPreviewWidget::paintRequested, this, ui::guarded(this, [this](QPrinter* printer) {
                const labels::LabelTemplate label = edited();
                if (!label.check()) // a preview of numbers that make no label is empty; the status says why
                    labels::printLabels(*printer, labels::LabelJob{label, label.symbology, 1, FSamples});
            }));
    connect(FSave, &QPushButton::clicked, this, ui::guarded(this, [this] { btnSpeichernClick(); }));
    connect(FNew, &QPushButton::clicked, this, ui::guarded(this, [this] { btnNeuClick(); }));
    connect(FDelete, &QPushButton::clicked, this, ui::guarded(this, [this] { btnLoeschenClick(); }));
    connect(FReset, &QPushButton::clicked, this, ui::guarded(this, [this] { btnZuruecksetzenClick(); }));
    // reject is virtual, so this connection reaches the override below and asks about unsaved
    // edits.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 560);
    // Last, because filling the list draws the preview and needs the connections above.
    reload(current);
}

// Gives the name of the entry, not the one being typed. A new template discarded on closing is
// still named here; the print dialog takes its first template when it finds no such name.
QString TemplateEditor::currentName() const
{
    return FShownRow >= 0 ? shown().label.name : QString();
}

labels::LabelTemplate TemplateEditor::edited() const
{
    return FForm->values();
}

// Throws away the entries, including an unsaved one, and works out each origin from the file
// again.
void TemplateEditor::reload(const QString& select)
{
    const core::IniFile ini(FIniFile);
    FEntries.clear();
    for (const labels::LabelTemplate& label : labels::configuredTemplates(ini))
        FEntries.push_back({label, labels::templateOrigin(ini, label.name), false});
    fillList(select);
}

// Rebuilds the list from FEntries and shows the entry named `select`, ignoring case, or the first
// one if none matches. FEntries must hold at least one entry, or shown() throws.
void TemplateEditor::fillList(const QString& select)
{
    // Without this, rebuilding the list would run rowChanged(), which could ask about edits in the
    // middle of the refill.
    const QSignalBlocker block(FList);
    FList->clear();
    int row = 0;
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        const Entry& entry = FEntries[i];
        QString text = entry.label.name;
        if (entry.unsaved)
            text += QStringLiteral(" (neu)");
        else if (entry.origin == Origin::ChangedBuiltIn)
            text += QStringLiteral(" (geändert)");
        else if (entry.origin == Origin::Own)
            text += QStringLiteral(" (eigene)");
        FList->addItem(text);
        if (entry.label.name.compare(select, Qt::CaseInsensitive) == 0)
            row = int(i);
    }
    FList->setCurrentRow(row);
    // Every name whole, also with its "(geändert)": they are told apart by their ends ("62 × 29 mm", "L7160"). A
    // name longer than the widest built-in one by far scrolls, so that the dialog still fits on a small screen.
    constexpr int Widest = 320;
    // With a text width of 200, a frame of 1 and a scroll bar of 17 this gives 219; a text width
    // of 400 is held at 320.
    FList->setMinimumWidth(std::min(Widest, FList->sizeHintForColumn(0) + 2 * FList->frameWidth() +
                                                FList->verticalScrollBar()->sizeHint().width()));
    // Must be set before shown() is used, which reads the entry through this row.
    FShownRow = row;
    const Entry& entry = shown();
    FForm->showTemplate(entry.label, entry.origin == Origin::Own);
    FDelete->setEnabled(entry.origin == Origin::Own);
    FReset->setEnabled(entry.origin == Origin::ChangedBuiltIn);
    // A new template has to be saved or dropped before the button makes another.
    FNew->setEnabled(!entry.unsaved);
    valuesChanged();
}

void TemplateEditor::rowChanged(int row)
{
    if (row < 0 || row == FShownRow)
        return;
    // Kept by name, and as a copy: saving in keepOrDropEdits() rebuilds FEntries, and erasing the
    // unsaved entry can shift the rows.
    const QString target = FEntries.at(std::size_t(row)).label.name;
    if (!keepOrDropEdits()) {
        const QSignalBlocker block(FList);
        // The list has already moved to the new row, so the selection is put back to match the
        // form.
        FList->setCurrentRow(FShownRow);
        return;
    }
    // After a save there is nothing left to erase. Discarded edits of a saved template need no
    // undoing, as fillList() replaces the form's values.
    std::erase_if(FEntries, [](const Entry& entry) { return entry.unsaved; }); // dropped
    fillList(target);
}

// Refreshes the status, the save button and the preview from the form. A fault replaces the
// description in the status but does not disable saving; btnSpeichernClick() refuses then and
// leads to the field.
void TemplateEditor::valuesChanged()
{
    const labels::LabelTemplate label = edited();
    const std::optional<labels::TemplateFault> fault = label.check();
    QString origin;
    switch (shown().origin) {
    case Origin::BuiltIn:
        origin = QStringLiteral("Eingebaute Vorlage");
        break;
    case Origin::ChangedBuiltIn:
        origin = QStringLiteral("Eingebaute Vorlage, geändert („Zurücksetzen“ stellt sie wieder her)");
        break;
    case Origin::Own:
        origin =
            shown().unsaved ? QStringLiteral("Neue Vorlage, noch nicht gespeichert") : QStringLiteral("Eigene Vorlage");
        break;
    }
    FStatus->setText(fault ? fault->message : origin + QStringLiteral(": ") + label.description());
    FSave->setEnabled(modified());
    FPreview->updatePreview();
}

// A new template counts as modified even when untouched, so leaving it brings up the question. The
// row is tested first because shown() throws at -1.
bool TemplateEditor::modified() const
{
    return FShownRow >= 0 && (shown().unsaved || !sameValues(edited(), shown().label));
}

// A save that is refused or fails returns false as well, so the caller stays where the edits are.
// Discarding changes nothing here: the caller refills the form or closes the dialog.
bool TemplateEditor::keepOrDropEdits()
{
    if (!modified())
        return true;
    switch (ui::Dialogs::messageDlg(
        Caption, QStringLiteral("Die Änderungen an der Vorlage „%1“ speichern?").arg(shown().label.name),
        ui::MsgKind::Confirmation, ui::mbSave | ui::mbDiscard | ui::mbCancel)) {
    case ui::mbSave:
        return btnSpeichernClick();
    case ui::mbDiscard:
        return true;
    default:
        return false;
    }
}

// Returns false so that a check can end with `return refuse(...)`. A key without a control shows
// the message and moves no focus.
bool TemplateEditor::refuse(const QString& field, const QString& message)
{
    ui::Dialogs::messageDlg(NotSaved, message, ui::MsgKind::Warning, ui::mbOK);
    if (QWidget* control = FForm->fieldOf(field))
        control->setFocus();
    return false;
}

// `change` runs before it is known whether the file can be written, so it should touch nothing but
// the IniFile given to it. On failure FEntries and the form stay as they were.
bool TemplateEditor::write(const std::function<void(core::IniFile&)>& change)
{
    core::IniFile ini(FIniFile); // read anew: settings written since, by the window or by hand, stay
    change(ini);
    if (ini.updateFile())
        return true;
    ui::Dialogs::messageDlg(
        NotSaved,
        QStringLiteral("Die Konfigurationsdatei %1 lässt sich nicht schreiben: %2").arg(FIniFile, ini.errorString()),
        ui::MsgKind::Error, ui::mbOK);
    return false;
}

// Checks the name, then duplicates, then the values, and writes only when these pass. False means
// that nothing was saved and the edits are still in the form.
bool TemplateEditor::btnSpeichernClick()
{
    const labels::LabelTemplate label = edited();
    if (label.name.isEmpty() || !core::IniFile::holdsOnOneLine(label.name)) // a pasted line break, too
        return refuse(QStringLiteral("Name"), QStringLiteral("Name: die Vorlage braucht einen Namen auf einer Zeile"));
    // The shown row is skipped, so a template can keep its name or change just its case.
    for (std::size_t i = 0; i < FEntries.size(); ++i)
        if (int(i) != FShownRow && FEntries[i].label.name.compare(label.name, Qt::CaseInsensitive) == 0)
            return refuse(QStringLiteral("Name"),
                          QStringLiteral("Name: eine Vorlage „%1“ gibt es schon").arg(label.name));
    if (const std::optional<labels::TemplateFault> fault = label.check())
        return refuse(fault->key, fault->message);
    const Entry& before = shown();
    // Only an own template already in the file leaves an old name behind. Renaming "Regal" to
    // "Lager" removes "Regal" and saves "Lager" in one update of the file.
    const bool renamed = before.origin == Origin::Own && !before.unsaved && before.label.name != label.name;
    const QString oldName = before.label.name;
    if (!write([&](core::IniFile& ini) {
            if (renamed)
                labels::removeTemplate(ini, oldName);
            labels::saveTemplate(ini, label);
        }))
        return false;
    reload(label.name);
    return true;
}

// With "L7160" and "L7160 (Kopie)" in the list, the first pass finds its name taken and the second
// returns "L7160 (Kopie 2)". The loop ends because the list is finite.
QString TemplateEditor::uniqueName(const QString& base) const
{
    for (int n = 1;; ++n) {
        const QString name =
            n == 1 ? QStringLiteral("%1 (Kopie)").arg(base) : QStringLiteral("%1 (Kopie %2)").arg(base).arg(n);
        if (std::none_of(FEntries.begin(), FEntries.end(),
                         [&](const Entry& entry) { return entry.label.name.compare(name, Qt::CaseInsensitive) == 0; }))
            return name;
    }
}

void TemplateEditor::btnNeuClick()
{
    // The values as edited go into the new one; the template they were edited on stays as it was saved.
    Entry made{edited(), Origin::Own, true};
    // Built on the saved name of the template shown, not on a name typed over it.
    made.label.name = uniqueName(shown().label.name);
    FEntries.push_back(made);
    fillList(made.label.name);
    // Relies on the form keeping a QLineEdit under this key. Selecting the text lets typing
    // replace the proposed name.
    auto* name = static_cast<QLineEdit*>(FForm->fieldOf(QStringLiteral("Name")));
    name->setFocus();
    name->selectAll();
}

void TemplateEditor::btnLoeschenClick()
{
    // A new template is not in the file yet, so it goes without a question or a write.
    if (shown().unsaved) {
        FEntries.erase(FEntries.begin() + FShownRow);
        fillList(QString());
        return;
    }
    const QString name = shown().label.name;
    if (ui::Dialogs::messageDlg(Caption, QStringLiteral("Die Vorlage „%1“ löschen?").arg(name),
                                ui::MsgKind::Confirmation, ui::mbYes | ui::mbNo) != ui::mbYes)
        return;
    if (write([&](core::IniFile& ini) { labels::removeTemplate(ini, name); }))
        reload(QString());
}

// Does the same removal as deleting, but the built-in template remains under that name, so
// reload() can select it again with its original values.
void TemplateEditor::btnZuruecksetzenClick()
{
    const QString name = shown().label.name;
    if (ui::Dialogs::messageDlg(Caption,
                                QStringLiteral("Die Vorlage „%1“ auf die eingebauten Werte zurücksetzen? Die eigenen "
                                               "Werte gehen verloren.")
                                    .arg(name),
                                ui::MsgKind::Confirmation, ui::mbYes | ui::mbNo) != ui::mbYes)
        return;
    if (write([&](core::IniFile& ini) { labels::removeTemplate(ini, name); }))
        reload(name);
}

// The dialog stays open if the user cancels or the save does not succeed. Otherwise the base class
// closes it and emits finished, on which the print dialog reads the templates again.
void TemplateEditor::reject()
{
    if (keepOrDropEdits())
        QDialog::reject();
}

} // namespace labelpage
