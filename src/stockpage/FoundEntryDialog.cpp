/*
 * Fills the form for an unrecorded stock entry and adds it to the count given at construction.
 * Packages and boxes are loaded once, while the component list is queried anew with every edit of
 * its text. OK runs add(), which writes through stock::addFoundEntry(), keeps the returned key for
 * entry() and accepts last, so an incomplete entry or an exception leaves the dialog unaccepted.
 */
#include "stockpage/FoundEntryDialog.h"

#include "db/Rows.h"
#include "stock/StockCount.h"
#include "stockpage/Named.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>

namespace stockpage {

FoundEntryDialog::FoundEntryDialog(db::Connection& DB, int count, int box, QWidget* parent)
    : QDialog(parent), FDB(DB), FCount(count)
{
    setObjectName(QStringLiteral("dlgGefunden"));
    setWindowTitle(QStringLiteral("Gefundener Eintrag"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Bauteil:"), cboFundBauteil = named(new QComboBox(this), "cboFundBauteil"));
    cboFundBauteil->setEditable(true);
    cboFundBauteil->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("&Gehäuse:"), cboFundGehaeuse = named(new QComboBox(this), "cboFundGehaeuse"));
    form->addRow(QStringLiteral("&Kiste:"), cboFundKiste = named(new QComboBox(this), "cboFundKiste"));
    form->addRow(QStringLiteral("Ge&zählt:"), edFundGezaehlt = named(new QSpinBox(this), "edFundGezaehlt"));
    edFundGezaehlt->setRange(0, std::numeric_limits<int>::max());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);

    offerComponents(QString());
    // Key 0 stands for no package. As the first item it is preselected, so a package is chosen on
    // purpose.
    cboFundGehaeuse->addItem(QString(), 0);
    db::forEachRow(FDB, QStringLiteral("SELECT ID, Bezeichnung FROM `case` ORDER BY Bezeichnung"), {},
                   [this](const db::Row& row) { cboFundGehaeuse->addItem(row[1].toString(), row[0]); });
    fillBoxes(box);

    // textEdited, unlike textChanged, is not emitted for text set by code, so offerComponents()
    // can clear the box and put the text back without calling itself again.
    connect(cboFundBauteil->lineEdit(), &QLineEdit::textEdited, this,
            ui::guarded(this, [this](const QString& typed) { offerComponents(typed); }));
    connect(buttons, &QDialogButtonBox::accepted, this, ui::guarded(this, [this] { add(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The first components by name that begin with the typed text; the text typed stays.
void FoundEntryDialog::offerComponents(const QString& typed)
{
    cboFundBauteil->clear();
    db::forEachRow(FDB,
                   QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE Bezeichnung LIKE :prefix ORDER BY "
                                  "Bezeichnung LIMIT 50"),
                   {{QStringLiteral("prefix"), typed + u'%'}},
                   [this](const db::Row& row) { cboFundBauteil->addItem(row[1].toString(), row[0]); });
    // Clearing the list and adding its first item both change the edit text, so what was typed
    // goes back in last.
    cboFundBauteil->setEditText(typed);
}

// The count's own box is shown only; a count of every box chooses one.
void FoundEntryDialog::fillBoxes(int box)
{
    db::forEachRow(FDB, QStringLiteral("SELECT ID, Bezeichnung FROM kiste ORDER BY Bezeichnung"), {},
                   [this, box](const db::Row& row) {
                       // For box 4 the one row with ID 4 is added and becomes current, so add()
                       // reads it from the disabled combo box just as it reads a chosen one.
                       if (box == 0 || row[0].toInt() == box)
                           cboFundKiste->addItem(row[1].toString(), row[0]);
                   });
    cboFundKiste->setEnabled(box == 0);
}

void FoundEntryDialog::add()
{
    // Only a name taken from the offers is a component: typed text that names none is not.
    const int offered = cboFundBauteil->findText(cboFundBauteil->currentText(), Qt::MatchFixedString);
    // The search ignores case, so "bc547" finds "BC547". No match gives -1, which becomes key 0
    // and is refused below.
    const int component = offered < 0 ? 0 : cboFundBauteil->itemData(offered).toInt();
    const int box = cboFundKiste->currentData().toInt();
    if (!component || !box)
        return;
    FEntry = stock::addFoundEntry(FDB, FCount, component, cboFundGehaeuse->currentData().toInt(), box,
                                  edFundGezaehlt->value());
    accept();
}

} // namespace stockpage
