/*
 * Shows the stock ledger through one filter and starts the work that changes it: taking a movement
 * back, reordering and counting. The ways to refresh the list all end in showMovements(), which
 * turns the filter fields into a query and reopens the shared dataset; its afterOpen hook then
 * labels the columns. The actions call showMovements() themselves when they change the ledger,
 * then tell the window through optional callbacks that stock or orders may differ.
 */
#include "stockpage/LedgerPage.h"

#include "bom/ShortageOrders.h"
#include "core/uErrMessages.h"
#include "stock/Ledger.h"
#include "stock/LedgerHistory.h"
#include "stock/StockBookings.h"
#include "stockpage/CountDialog.h"
#include "stockpage/Named.h"
#include "stockpage/PrintList.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/StatusFeedback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockpage {

namespace {

// The chosen text itself goes into the filter as the movement's kind, so these spellings have to
// match the kinds the ledger stores. They hold umlauts and are therefore read as UTF-8.
const char* const Kinds[] = {"Zugang",   "Entnahme",   "Korrektur", "Bestellung", "Bau",    "Bau zurück",
                             "Inventur", "Umlagerung", "Neu",       "Gelöscht",   "Import", "Storno"};

// Column, title, width in characters.
struct Column
{
    const char* name;
    const char* title;
    int width;
};
// The fields of the ledger query that the grid shows. labelFields() finds them by name, so the
// query may return more fields, which stay hidden, or lack one, which is skipped.
const Column Columns[] = {
    {"ID", "Buchung", 7},
    {"Zeit", "Zeit", 19},
    {"Bauteil", "Bauteil", 20},
    {"Kiste", "Kiste", 12},
    {"Gehaeuse", "Gehäuse", 10},
    {"Art", "Art", 10},
    {"Menge_alt", "vorher", 7},
    {"Menge_neu", "Bestand", 7},
    {"Beleg", "Beleg", 14},
    {"Grund", "Grund", 20},
    {"Arbeitsplatz", "Arbeitsplatz", 12},
    {"Benutzer", "Benutzer", 10},
};

} // namespace

// The dataset is declared before its data source in the class, so it exists when the source takes
// its address and is destroyed after it. Nothing is queried here: the first read comes from
// openAtConnect() or showEvent().
LedgerPage::LedgerPage(db::Connection& DB, QWidget* parent)
    : QWidget(parent), FDB(DB), FqLagerbuch(DB, QStringLiteral("qLagerbuch"), true),
      FdsLagerbuch(QStringLiteral("dsLagerbuch"), &FqLagerbuch, this)
{
    setObjectName(QStringLiteral("tabLagerbuch"));
    FqLagerbuch.setWindowed(true); // every movement, however many: only those shown are read
    // Two rows of small fields, so the page asks no more width of the window than the other pages do.
    auto* filter = new QGridLayout;
    const auto label = [this, filter](const QString& text, int row, int column) {
        filter->addWidget(new QLabel(text, this), row, column);
    };
    label(QStringLiteral("Bauteil:"), 0, 0);
    filter->addWidget(edLagerbuchBauteil = named(new QLineEdit(this), "edLagerbuchBauteil"), 0, 1);
    label(QStringLiteral("Kiste:"), 0, 2);
    filter->addWidget(edLagerbuchKiste = named(new QLineEdit(this), "edLagerbuchKiste"), 0, 3);
    label(QStringLiteral("Art:"), 0, 4);
    filter->addWidget(cboLagerbuchArt = named(new QComboBox(this), "cboLagerbuchArt"), 0, 5);
    // "alle" has to stay at index 0: showMovements() takes that index as no filter by kind, and
    // showComponent() and showBox() select it to clear the filter.
    cboLagerbuchArt->addItem(QStringLiteral("alle"));
    for (const char* kind : Kinds)
        cboLagerbuchArt->addItem(QString::fromUtf8(kind));
    cboLagerbuchArt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboLagerbuchArt->setMinimumContentsLength(6);
    label(QStringLiteral("Arbeitsplatz:"), 1, 0);
    filter->addWidget(edLagerbuchArbeitsplatz = named(new QLineEdit(this), "edLagerbuchArbeitsplatz"), 1, 1);
    filter->addWidget(chkLagerbuchZeitraum = named(new QCheckBox(QStringLiteral("von"), this), "chkLagerbuchZeitraum"),
                      1, 2);
    // The period is preset to the last month, but both dates count only while the check box before
    // them is ticked.
    filter->addWidget(edLagerbuchVon = named(new QDateEdit(QDate::currentDate().addMonths(-1), this), "edLagerbuchVon"),
                      1, 3);
    label(QStringLiteral("bis"), 1, 4);
    filter->addWidget(edLagerbuchBis = named(new QDateEdit(QDate::currentDate(), this), "edLagerbuchBis"), 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnLagerbuchZeigen =
                           named(new QPushButton(QStringLiteral("&Zeigen"), this), "btnLagerbuchZeigen"));
    // Stornieren, Nachbestellen and Drucken without an Alt letter: each of theirs belongs to a tab or the menu bar.
    buttons->addWidget(btnLagerbuchStorno =
                           named(new QPushButton(QStringLiteral("Stornieren …"), this), "btnLagerbuchStorno"));
    buttons->addWidget(btnNachbestellen =
                           named(new QPushButton(QStringLiteral("Nachbestellen …"), this), "btnNachbestellen"));
    buttons->addWidget(btnInventur = named(new QPushButton(QStringLiteral("In&ventur …"), this), "btnInventur"));
    buttons->addWidget(btnLagerbuchDrucken =
                           named(new QPushButton(QStringLiteral("Drucken"), this), "btnLagerbuchDrucken"));
    buttons->addStretch(1);
    filter->addLayout(buttons, 2, 0, 1, 6);
    for (QLineEdit* edit : {edLagerbuchBauteil, edLagerbuchKiste, edLagerbuchArbeitsplatz})
        edit->setMinimumWidth(60);
    filter->setColumnStretch(1, 2);
    filter->setColumnStretch(3, 1);
    for (QDateEdit* date : {edLagerbuchVon, edLagerbuchBis})
        date->setCalendarPopup(true);

    grdLagerbuch = named(new ui::DBGrid(this), "grdLagerbuch");
    grdLagerbuch->setDataSource(&FdsLagerbuch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(filter);
    layout->addWidget(grdLagerbuch, 1);

    // Set before the first opening, so that the first result is labelled as well as each later
    // one.
    FqLagerbuch.afterOpen = [this](db::Dataset&) { labelFields(); };
    connect(btnLagerbuchZeigen, &QPushButton::clicked, this, ui::guarded(this, [this] { showMovements(); }));
    connect(btnLagerbuchStorno, &QPushButton::clicked, this, ui::guarded(this, [this] { stornoClick(); }));
    connect(btnNachbestellen, &QPushButton::clicked, this, ui::guarded(this, [this] { reorderClick(); }));
    connect(btnInventur, &QPushButton::clicked, this, ui::guarded(this, [this] { countClick(); }));
    connect(btnLagerbuchDrucken, &QPushButton::clicked, this,
            ui::guarded(this, [this] { printList(FqLagerbuch, QStringLiteral("Lagerbuch")); }));
    for (QLineEdit* edit : {edLagerbuchBauteil, edLagerbuchKiste, edLagerbuchArbeitsplatz})
        connect(edit, &QLineEdit::returnPressed, this, ui::guarded(this, [this] { showMovements(); }));
}

void LedgerPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Reads when the page is shown without an open result. On later visits the dataset is still
    // active, so the rows and the cursor stay as they were.
    if (!FqLagerbuch.active() && FDB.connected())
        ui::guard(this, [this] { showMovements(); });
}

// The filters add up, so one left over from an earlier search would hide part of the component's
// history. The name goes into the visible field, where the user can see it and narrow the search
// further.
void LedgerPage::showComponent(const QString& name)
{
    edLagerbuchBauteil->setText(name);
    edLagerbuchKiste->clear();
    cboLagerbuchArt->setCurrentIndex(0);
    edLagerbuchArbeitsplatz->clear();
    chkLagerbuchZeitraum->setChecked(false);
    showMovements();
}

// The counterpart of showComponent() for a box; here the component field is the one to be emptied.
// Unticking the period is enough, the dates may keep their values.
void LedgerPage::showBox(const QString& name)
{
    edLagerbuchBauteil->clear();
    edLagerbuchKiste->setText(name);
    cboLagerbuchArt->setCurrentIndex(0);
    edLagerbuchArbeitsplatz->clear();
    chkLagerbuchZeitraum->setChecked(false);
    showMovements();
}

void LedgerPage::showMovements()
{
    uErrMessages::Enter(QStringLiteral("btnLagerbuchZeigenClick"));
    stock::ensureLedger(FDB);
    stock::HistoryFilter filter;
    // An unknown name matches no key (-1): the page shows no movement rather than all of them.
    const auto keyOf = [](int key) { return key ? key : -1; };
    // A field that is blank or holds just spaces sets nothing and does not narrow the list, unlike
    // an unknown name, which becomes -1.
    if (const QString name = edLagerbuchBauteil->text().trimmed(); !name.isEmpty())
        filter.component = keyOf(stock::componentNamed(FDB, name));
    if (const QString name = edLagerbuchKiste->text().trimmed(); !name.isEmpty())
        filter.box = keyOf(stock::boxNamed(FDB, name));
    if (cboLagerbuchArt->currentIndex() > 0)
        filter.kind = cboLagerbuchArt->currentText();
    filter.workstation = edLagerbuchArbeitsplatz->text().trimmed();
    if (chkLagerbuchZeitraum->isChecked()) {
        filter.from = edLagerbuchVon->date().startOfDay();
        // The period runs to the last second of the closing day: with 1 March in both fields it
        // goes from the start of that day to 23:59:59.
        filter.to = QDateTime(edLagerbuchBis->date(), QTime(23, 59, 59));
    }
    db::Params params;
    // Fills params with the values that belong to the names in the SQL it returns. They are set on
    // the dataset after the new SQL and before open(), which needs both.
    const QString sql = stock::historyQuery(filter, params);
    FqLagerbuch.close();
    FqLagerbuch.setSql(sql);
    for (const auto& [name, value] : params)
        FqLagerbuch.setParam(name, value);
    FqLagerbuch.open();
    uErrMessages::Leave();
}

void LedgerPage::labelFields()
{
    // Hides every field first, so that one missing from Columns stays out of the grid. Hidden
    // fields can still be read by name.
    for (int i = 0; i < FqLagerbuch.fieldCount(); ++i)
        FqLagerbuch.field(i).visible = false;
    for (const Column& column : Columns)
        if (db::Field* field = FqLagerbuch.findField(QString::fromLatin1(column.name))) {
            field->visible = true;
            field->setDisplayLabel(QString::fromUtf8(column.title));
            field->displayWidth = column.width;
        }
    FqLagerbuch.disableControls(); // the grid takes the labels and widths anew
    FqLagerbuch.enableControls();
}

// The movement under the cursor, taken back with the user's reason.
void LedgerPage::stornoClick()
{
    if (!FqLagerbuch.active() || FqLagerbuch.isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("btnLagerbuchStornoClick"));
    // The key is read before the question appears, so the movement taken back is the one the
    // question names.
    const qint64 row = FqLagerbuch.fieldByName(QStringLiteral("ID")).value().toLongLong();
    const QString question = QStringLiteral("Buchung %1 (%2, %3) stornieren?")
                                 .arg(row)
                                 .arg(FqLagerbuch.fieldByName(QStringLiteral("Art")).asString(),
                                      FqLagerbuch.fieldByName(QStringLiteral("Bauteil")).asString());
    if (ui::Dialogs::messageDlg(QStringLiteral("Stornieren"), question, ui::MsgKind::Confirmation,
                                ui::mbYes | ui::mbNo) == ui::mbYes) {
        const stock::Booked booked = stock::cancelMovement(FDB, row, QString());
        showMovements();
        // Moves the cursor to the ledger row reported by cancelMovement(). This has to follow
        // showMovements(), which replaces the rows that were loaded before the cancellation.
        FqLagerbuch.locate(QStringLiteral("ID"), booked.ledgerRow);
        // The callback is optional, and calling an empty std::function would throw.
        if (stockChanged)
            stockChanged();
    }
    uErrMessages::Leave();
}

void LedgerPage::countClick()
{
    CountDialog dialog(FDB, this);
    // The grid is handed over before exec(), which does not return until the dialog closes.
    if (gridOpened)
        gridOpened(*dialog.grdInventur);
    dialog.exec();
    // The result of exec() does not matter here: the dialog books while it is open, so the list is
    // read again and the stock reported as changed however it was closed.
    showMovements(); // what the count booked
    if (stockChanged)
        stockChanged();
}

// "Nachbestellen": what lacks stock by its minimum, counted with its open orders, as order drafts at the supplier
// entries, written when the user confirms them: the same drafts and the same writing as the BOM page's
// "Fehlmengen bestellen".
void LedgerPage::reorderClick()
{
    uErrMessages::Enter(QStringLiteral("btnNachbestellenClick"));
    const bom::ShortageDraft draft = bom::draftReorders(FDB);
    // Without orders there is nothing to confirm, so a plain message replaces the question. It
    // says either that no component is below its minimum or, when withoutSupplier has names, which
    // ones cannot be ordered.
    if (draft.orders.empty()) {
        ui::Dialogs::showMessage(draft.withoutSupplier.isEmpty()
                                     ? QStringLiteral("Kein Bauteil liegt unter seinem Mindestbestand.")
                                     : reorderText(draft));
    } else if (ui::Dialogs::messageDlg(QStringLiteral("Nachbestellen"), reorderText(draft), ui::MsgKind::Confirmation,
                                       ui::mbYes | ui::mbNo) == ui::mbYes) {
        // What another workstation ordered meanwhile is not ordered again: the user learns what differs.
        const std::vector<bom::DraftOrder> placed = bom::placeOrders(FDB, draft.orders);
        // Counts the orders placed, not those drafted: if five were confirmed and four placed, it
        // reports 4, and a message follows if placedDifference() finds something to tell.
        ui::StatusFeedback::show(QStringLiteral("%1 Bestellung(en) angelegt.").arg(placed.size()));
        if (const QString changed = bom::placedDifference(draft.orders, placed); !changed.isEmpty())
            ui::Dialogs::showMessage(QStringLiteral("Nicht alles wie angezeigt bestellt:\n") + changed);
        if (ordersChanged)
            ordersChanged();
    }
    uErrMessages::Leave();
}

// Builds up to two sections, the orders and the components without a supplier entry. An order of
// 100 BC547 under number 4711 reads "100 × BC547 (Bestellnummer 4711)". With both lists empty the
// text is empty, a case reorderClick() handles with its own message.
QString reorderText(const bom::ShortageDraft& draft)
{
    QStringList lines;
    for (const bom::DraftOrder& order : draft.orders)
        lines << QStringLiteral("%1 × %2 (Bestellnummer %3)")
                     .arg(order.quantity)
                     .arg(order.componentName, order.orderNumber);
    QString text;
    // The question is put only when there are orders, since the text also serves as a plain
    // message about missing supplier entries.
    if (!lines.isEmpty())
        text = QStringLiteral("Unter dem Mindestbestand, diese Bestellungen anlegen?\n") + lines.join(u'\n');
    if (!draft.withoutSupplier.isEmpty())
        text += QStringLiteral("\n\nOhne Lieferanteneintrag, nicht bestellt: ") +
                draft.withoutSupplier.join(QStringLiteral(", "));
    // With no orders the second section would begin with its two line breaks; trimming removes
    // them. With both sections they remain as the gap between them.
    return text.trimmed();
}

} // namespace stockpage
