#include "stockpage/LedgerPage.h"

#include "core/uErrMessages.h"
#include "stock/Ledger.h"
#include "stock/LedgerHistory.h"
#include "stock/StockBookings.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stockpage {

namespace {

template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

const char* const Kinds[] = {"Zugang",   "Entnahme",   "Korrektur", "Bestellung", "Bau",    "Bau zurück",
                             "Inventur", "Umlagerung", "Neu",       "Gelöscht",   "Import", "Storno"};

// Column, title, width in characters.
struct Column
{
    const char* name;
    const char* title;
    int width;
};
const Column Columns[] = {
    {"ID", "Buchung", 7},
    {"Zeit", "Zeit", 17},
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

LedgerPage::LedgerPage(db::Connection& DB, QWidget* parent)
    : QWidget(parent), FDB(DB), FqLagerbuch(DB, QStringLiteral("qLagerbuch"), true),
      FdsLagerbuch(QStringLiteral("dsLagerbuch"), &FqLagerbuch, this)
{
    setObjectName(QStringLiteral("tabLagerbuch"));
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Bauteil:"), this));
    filter->addWidget(edLagerbuchBauteil = named(new QLineEdit(this), "edLagerbuchBauteil"), 2);
    filter->addWidget(new QLabel(QStringLiteral("Kiste:"), this));
    filter->addWidget(edLagerbuchKiste = named(new QLineEdit(this), "edLagerbuchKiste"), 1);
    filter->addWidget(new QLabel(QStringLiteral("Art:"), this));
    filter->addWidget(cboLagerbuchArt = named(new QComboBox(this), "cboLagerbuchArt"));
    cboLagerbuchArt->addItem(QStringLiteral("alle"));
    for (const char* kind : Kinds)
        cboLagerbuchArt->addItem(QString::fromUtf8(kind));
    filter->addWidget(new QLabel(QStringLiteral("Arbeitsplatz:"), this));
    filter->addWidget(edLagerbuchArbeitsplatz = named(new QLineEdit(this), "edLagerbuchArbeitsplatz"), 1);
    filter->addWidget(chkLagerbuchZeitraum = named(new QCheckBox(QStringLiteral("von"), this), "chkLagerbuchZeitraum"));
    filter->addWidget(edLagerbuchVon =
                          named(new QDateEdit(QDate::currentDate().addMonths(-1), this), "edLagerbuchVon"));
    filter->addWidget(new QLabel(QStringLiteral("bis"), this));
    filter->addWidget(edLagerbuchBis = named(new QDateEdit(QDate::currentDate(), this), "edLagerbuchBis"));
    filter->addWidget(btnLagerbuchZeigen =
                          named(new QPushButton(QStringLiteral("&Zeigen"), this), "btnLagerbuchZeigen"));
    filter->addWidget(btnLagerbuchStorno =
                          named(new QPushButton(QStringLiteral("S&tornieren …"), this), "btnLagerbuchStorno"));
    for (QDateEdit* date : {edLagerbuchVon, edLagerbuchBis})
        date->setCalendarPopup(true);

    grdLagerbuch = named(new ui::DBGrid(this), "grdLagerbuch");
    grdLagerbuch->setDataSource(&FdsLagerbuch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(filter);
    layout->addWidget(grdLagerbuch, 1);

    FqLagerbuch.afterOpen = [this](db::Dataset&) { labelFields(); };
    connect(btnLagerbuchZeigen, &QPushButton::clicked, this, ui::guarded(this, [this] { showMovements(); }));
    connect(btnLagerbuchStorno, &QPushButton::clicked, this, ui::guarded(this, [this] { stornoClick(); }));
    for (QLineEdit* edit : {edLagerbuchBauteil, edLagerbuchKiste, edLagerbuchArbeitsplatz})
        connect(edit, &QLineEdit::returnPressed, this, ui::guarded(this, [this] { showMovements(); }));
}

void LedgerPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!FqLagerbuch.active() && FDB.connected())
        ui::guard(this, [this] { showMovements(); });
}

void LedgerPage::showComponent(const QString& name)
{
    edLagerbuchBauteil->setText(name);
    edLagerbuchKiste->clear();
    cboLagerbuchArt->setCurrentIndex(0);
    edLagerbuchArbeitsplatz->clear();
    chkLagerbuchZeitraum->setChecked(false);
    showMovements();
}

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
    filter.limit = Shown;
    // An unknown name matches no key (-1): the page shows no movement rather than all of them.
    const auto keyOf = [](int key) { return key ? key : -1; };
    if (const QString name = edLagerbuchBauteil->text().trimmed(); !name.isEmpty())
        filter.component = keyOf(stock::componentNamed(FDB, name));
    if (const QString name = edLagerbuchKiste->text().trimmed(); !name.isEmpty())
        filter.box = keyOf(stock::boxNamed(FDB, name));
    if (cboLagerbuchArt->currentIndex() > 0)
        filter.kind = cboLagerbuchArt->currentText();
    filter.workstation = edLagerbuchArbeitsplatz->text().trimmed();
    if (chkLagerbuchZeitraum->isChecked()) {
        filter.from = edLagerbuchVon->date().startOfDay();
        filter.to = QDateTime(edLagerbuchBis->date(), QTime(23, 59, 59));
    }
    db::Params params;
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
    for (int i = 0; i < FqLagerbuch.fieldCount(); ++i)
        FqLagerbuch.field(i).visible = false;
    for (const Column& column : Columns)
        if (db::Field* field = FqLagerbuch.findField(QString::fromLatin1(column.name))) {
            field->visible = true;
            field->setDisplayLabel(QString::fromUtf8(column.title));
            field->displayWidth = column.width;
        }
}

// The movement under the cursor, taken back with the user's reason.
void LedgerPage::stornoClick()
{
    if (!FqLagerbuch.active() || FqLagerbuch.isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("btnLagerbuchStornoClick"));
    const qint64 row = FqLagerbuch.fieldByName(QStringLiteral("ID")).value().toLongLong();
    const QString question = QStringLiteral("Buchung %1 (%2, %3) stornieren?")
                                 .arg(row)
                                 .arg(FqLagerbuch.fieldByName(QStringLiteral("Art")).asString(),
                                      FqLagerbuch.fieldByName(QStringLiteral("Bauteil")).asString());
    if (ui::Dialogs::messageDlg(QStringLiteral("Stornieren"), question, ui::MsgKind::Confirmation,
                                ui::mbYes | ui::mbNo) == ui::mbYes) {
        const stock::Booked booked = stock::cancelMovement(FDB, row, QString());
        showMovements();
        FqLagerbuch.locate(QStringLiteral("ID"), booked.ledgerRow);
        if (stockChanged)
            stockChanged();
    }
    uErrMessages::Leave();
}

} // namespace stockpage
