/*
 * Shows and edits the stock entries of the current component, and with them three values that
 * belong to the component itself: minimum stock, manufacturer and part number. The entry's own
 * fields are bound to the data source and saved with the record; the component's values sit in
 * plain Qt widgets, filled when the stock entries open and written straight to the database when
 * left. Stock movements also bypass the dataset: a pending edit is saved, a dialog asks for the
 * details, the booking goes through the connection, and the dataset is then read again to show the
 * result.
 */
#include "editing/StockSubPage.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "editing/ComponentFields.h"
#include "recordkit/DetachHandlers.h"
#include "recordkit/PageLayout.h"
#include "recordkit/RecordActions.h"
#include "recordkit/RecordPanel.h"
#include "stock/ManufacturerParts.h"
#include "stock/MinimumStock.h"
#include "stock/StockBookings.h"
#include "stockpage/MoveDialog.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"
#include "ui/Guard.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace editing {

// `dsBLager` must already have its dataset, since FqBLager is taken from it. The handlers are
// installed before the controls exist, so the dataset may be opened only after the constructor has
// finished: qBLagerAfterOpen writes to edMindestbestand, edHersteller and edMPN, which are null
// until createFields has run.
StockSubPage::StockSubPage(db::Dataset& qBauteil, db::DataSource& dsBLager, db::Dataset& qRCase,
                           recordkit::RecordActions& buttons, QWidget* parent)
    : QWidget(parent), FqBauteil(qBauteil), FqBLager(*dsBLager.dataset()), FqRCase(qRCase)
{
    setObjectName(QStringLiteral("tabBLager"));
    declareBLagerFields(FqBLager);
    installHandlers();

    // The 1 at the end of the button names tells them apart from those of the supplier sub-page,
    // which end in 2.
    panTopBLager = new recordkit::RecordPanel(QStringLiteral("panTopBLager"),
                                              {QStringLiteral("spBNew1"), QStringLiteral("spBCopy1"),
                                               QStringLiteral("spBSave1"), QStringLiteral("spBAbort1"),
                                               QStringLiteral("spBDelete1"), QStringLiteral("spBPrint1")},
                                              dsBLager, this);
    buttons.connectPanel(*panTopBLager);

    grdBLager = new ui::DBGrid(this);
    grdBLager->setObjectName(QStringLiteral("grdBLager"));
    grdBLager->setDataSource(&dsBLager);

    auto* upper = new QHBoxLayout;
    upper->setSpacing(4);
    // The stretch of 1 gives the fields all the width that the fixed picture panel leaves over.
    upper->addWidget(createFields(dsBLager), 1);
    Panel18 = new QFrame(this);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    Panel18->setFixedWidth(188); // as high as the fields beside it, so the grid keeps its rows
    imgCaseBauteil = recordkit::pictureLabel(QStringLiteral("imgCaseBauteil"), Panel18); // placed by the fit rule
    upper->addWidget(Panel18);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(panTopBLager);
    layout->addLayout(upper);
    layout->addWidget(grdBLager, 1);
}

// The dataset is not owned by the page and its handlers capture `this`, so they must go before the
// page does.
StockSubPage::~StockSubPage()
{
    recordkit::detachHandlers(FqBLager);
}

// Creates the bound controls first and then places them in a grid of five columns; wide controls
// span several. Qt's default tab order follows the order of creation, so moving a constructor call
// here can change the way Tab walks through the fields.
QWidget* StockSubPage::createFields(db::DataSource& dsBLager)
{
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("panBLagerFelder"));
    auto* grid = recordkit::fieldGrid(fields);

    bblkbKiste = recordkit::lookupCombo(QStringLiteral("bblkbKiste"), dsBLager, QStringLiteral("Kiste_ID"), fields);
    bblkbCase = recordkit::lookupCombo(QStringLiteral("bblkbCase"), dsBLager, QStringLiteral("Case_ID"), fields);
    // The combo box itself writes only Case_ID; this handler carries the package's SMD value over
    // to the entry as well.
    bblkbCase->onCloseUp = [this] { bblkbCaseCloseUp(bblkbCase); };
    DBCheckBox3 = new ui::DBCheckBox(QStringLiteral("SMD"), fields);
    DBCheckBox3->setObjectName(QStringLiteral("DBCheckBox3"));
    DBCheckBox3->setDataSource(&dsBLager);
    DBCheckBox3->setDataField(QStringLiteral("SMD"));
    DBEdit33 = recordkit::boundEdit(QStringLiteral("DBEdit33"), dsBLager, QStringLiteral("SMD_Text"), fields);
    DBEdit26 = recordkit::boundEdit(QStringLiteral("DBEdit26"), dsBLager, QStringLiteral("Menge"), fields);
    btnBestellBauteil2 = recordkit::orderButton(QStringLiteral("btnBestellBauteil2"), fields);
    DBEdit29 = recordkit::boundEdit(QStringLiteral("DBEdit29"), dsBLager, QStringLiteral("Lagernr"), fields);
    DBEdit30 = recordkit::boundEdit(QStringLiteral("DBEdit30"), dsBLager, QStringLiteral("Bezeichnung"), fields);
    DBEdit32 = recordkit::boundEdit(QStringLiteral("DBEdit32"), dsBLager, QStringLiteral("Library"), fields);
    DBMemo4 = recordkit::boundMemo(QStringLiteral("DBMemo4"), dsBLager, QStringLiteral("Bemerkung"), fields);
    DBMemo4->setFixedHeight(40);

    recordkit::addLabel(grid, 0, 0, QStringLiteral("Kiste"), bblkbKiste);
    grid->addWidget(bblkbKiste, 0, 1);
    recordkit::addLabel(grid, 0, 2, QStringLiteral("Menge"), DBEdit26);
    grid->addWidget(DBEdit26, 0, 3);
    grid->addWidget(btnBestellBauteil2, 0, 4);

    recordkit::addLabel(grid, 1, 0, QStringLiteral("Gehäuse"), bblkbCase);
    grid->addWidget(bblkbCase, 1, 1);
    grid->addWidget(DBCheckBox3, 1, 2);
    grid->addWidget(DBEdit33, 1, 3, 1, 2);

    recordkit::addLabel(grid, 2, 0, QStringLiteral("Lager-Nr"), DBEdit29);
    grid->addWidget(DBEdit29, 2, 1);
    recordkit::addLabel(grid, 2, 2, QStringLiteral("Bezeichnung"), DBEdit30);
    grid->addWidget(DBEdit30, 2, 3, 1, 2);

    recordkit::addLabel(grid, 3, 0, QStringLiteral("Library"), DBEdit32);
    grid->addWidget(DBEdit32, 3, 1);
    // No data field stands behind these two edits: showManufacturerPart fills them and
    // saveManufacturerPart stores them.
    edHersteller = new QLineEdit(fields);
    edMPN = new QLineEdit(fields);
    for (auto [edit, name] : {std::pair{edHersteller, "edHersteller"}, std::pair{edMPN, "edMPN"}}) {
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(100);
        // maximumHeight() is the real height only for a widget of fixed height, so DBEdit32 must
        // have been given its height by now.
        edit->setFixedHeight(DBEdit32->maximumHeight()); // as high as the row's other fields
        // Both edits share one save method, which stores manufacturer and part number as a pair
        // whichever of them was left.
        connect(edit, &QLineEdit::editingFinished, this, ui::guarded(this, [this] { saveManufacturerPart(); }));
    }
    recordkit::addLabel(grid, 3, 2, QStringLiteral("Hersteller"), edHersteller);
    auto* mpnLabel = new QLabel(QStringLiteral("MPN"), fields);
    mpnLabel->setObjectName(QStringLiteral("lbledMPN"));
    mpnLabel->setBuddy(edMPN);
    auto* maker = new QHBoxLayout;
    maker->setSpacing(4);
    maker->addWidget(edHersteller, 1);
    maker->addWidget(mpnLabel);
    maker->addWidget(edMPN, 1);
    grid->addLayout(maker, 3, 3, 1, 2);

    grid->addWidget(DBMemo4, 4, 0, 1, 5);
    grid->addLayout(createMovementButtons(), 5, 0, 1, 5);
    // Columns 1 and 3 hold the input fields and share any extra width equally; the captions keep
    // their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return fields;
}

QLayout* StockSubPage::createMovementButtons()
{
    using Direction = stockpage::MovementDialog::Direction;
    auto* row = new QHBoxLayout;
    // Creates, names, connects and places one button. The handler is a generic parameter so that
    // each button can pass its own lambda, and the button is returned for the member that keeps
    // it.
    const auto add = [this, row](const char* name, const QString& caption, auto handler) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, ui::guarded(this, handler));
        row->addWidget(button);
        return button;
    };
    btnEntnehmen = add("btnEntnehmen", QStringLiteral("E&ntnehmen …"), [this] { bookMovement(Direction::TakeOut); });
    btnZugang = add("btnZugang", QStringLiteral("&Zugang …"), [this] { bookMovement(Direction::PutIn); });
    btnUmlagern = add("btnUmlagern", QStringLiteral("&Umlagern …"), [this] { moveStock(); });
    // showHistory is looked up at the click, not here, so the owner may assign it after
    // construction; while it is unset the button does nothing.
    btnLagerbuch = add("btnLagerbuch", QStringLiteral("Lagerbuch"), [this] {
        if (showHistory)
            showHistory(FqBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString());
    });
    row->addStretch(1);
    auto* label = new QLabel(QStringLiteral("&Mindestbestand"), this);
    edMindestbestand = new QSpinBox(this);
    edMindestbestand->setObjectName(QStringLiteral("edMindestbestand"));
    // QSpinBox allows only 0 to 99 by default and clamps what setValue passes: without this range
    // a minimum of 250 would show as 99.
    edMindestbestand->setRange(0, 999999999);
    label->setBuddy(edMindestbestand);
    connect(edMindestbestand, &QSpinBox::editingFinished, this, ui::guarded(this, [this] { saveMinimum(); }));
    row->addWidget(label);
    row->addWidget(edMindestbestand);
    return row;
}

// The minimum belongs to the component: shown whenever its stock entries are read.
void StockSubPage::showMinimum()
{
    // Key 0 stands for "no component": the field is then disabled and shows 0, and the database is
    // not asked.
    const int component = FqBauteil.active() ? FqBauteil.fieldByName(QStringLiteral("ID")).asInteger() : 0;
    edMindestbestand->setEnabled(component > 0);
    // Filling the field is not an entry by the user, so whoever listens to its signals must not
    // hear of it.
    const QSignalBlocker quiet(edMindestbestand);
    edMindestbestand->setValue(component > 0 ? int(stock::minimumOf(FqBLager.connection(), component)) : 0);
}

void StockSubPage::saveMinimum()
{
    const int component = FqBauteil.active() ? FqBauteil.fieldByName(QStringLiteral("ID")).asInteger() : 0;
    // editingFinished also comes when the field is left unchanged, so the value is compared with
    // the stored one first. With 50 stored, leaving the field at 50 writes nothing, while 80 is
    // saved.
    if (component <= 0 || stock::minimumOf(FqBLager.connection(), component) == edMindestbestand->value())
        return;
    uErrMessages::Enter(QStringLiteral("edMindestbestandExit"));
    stock::setMinimum(FqBLager.connection(), component, edMindestbestand->value());
    uErrMessages::Leave();
}

// Maker and part number belong to the component, kept beside its fields (bauteil_hersteller): shown with its stock
// entries like the minimum, saved when left.
void StockSubPage::showManufacturerPart()
{
    const int component = FqBauteil.active() ? FqBauteil.fieldByName(QStringLiteral("ID")).asInteger() : 0;
    // Without a component an empty pair is used, which blanks both edits.
    const stock::ManufacturerPart part =
        component > 0 ? stock::manufacturerPartOf(FqBLager.connection(), component) : stock::ManufacturerPart{};
    for (QLineEdit* edit : {edHersteller, edMPN}) {
        edit->setEnabled(component > 0);
        const QSignalBlocker quiet(edit);
        edit->setText(edit == edHersteller ? part.manufacturer : part.mpn);
    }
}

void StockSubPage::saveManufacturerPart()
{
    const int component = FqBauteil.active() ? FqBauteil.fieldByName(QStringLiteral("ID")).asInteger() : 0;
    // Outer blanks are cut before comparing, so typing " X1 " over a stored "X1" counts as no
    // change and writes nothing.
    const stock::ManufacturerPart typed{edHersteller->text().trimmed(), edMPN->text().trimmed()};
    if (component <= 0 || stock::manufacturerPartOf(FqBLager.connection(), component) == typed)
        return;
    uErrMessages::Enter(QStringLiteral("edHerstellerExit"));
    stock::setManufacturerPart(FqBLager.connection(), component, typed);
    uErrMessages::Leave();
}

void StockSubPage::bookMovement(stockpage::MovementDialog::Direction direction)
{
    // A movement needs an entry that is already stored, because it is booked by the entry's ID; a
    // record still being inserted is turned away. One in edit state is let through, as it can be
    // saved below.
    if (!FqBLager.active() || FqBLager.isEmpty() || FqBLager.state() == db::DatasetState::Insert)
        return;
    uErrMessages::Enter(direction == stockpage::MovementDialog::Direction::TakeOut ? QStringLiteral("btnEntnehmenClick")
                                                                                   : QStringLiteral("btnZugangClick"));
    FqBLager.checkBrowseMode(); // a pending edit is saved first, as on every move
    // Key, text and quantity are read after the save above, so the dialog starts from the stored
    // state: if Menge was just changed from 10 to 12, it is given 12.
    const int entry = FqBLager.fieldByName(QStringLiteral("ID")).asInteger();
    const QString text = QStringLiteral("%1 in %2")
                             .arg(FqBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString(),
                                  FqBLager.fieldByName(QStringLiteral("Kiste_ID")).displayText());
    stockpage::MovementDialog dialog(direction, text, FqBLager.fieldByName(QStringLiteral("Menge")).asInteger(), this);
    // Cancelling books nothing, though an edit saved above stays saved.
    if (dialog.exec() == QDialog::Accepted) {
        db::Connection& DB = FqBLager.connection();
        if (direction == stockpage::MovementDialog::Direction::TakeOut)
            stock::takeOut(DB, entry, dialog.quantity(), dialog.reason());
        else
            stock::putIn(DB, entry, dialog.quantity(), dialog.reason());
        // The booking went through the connection by ID, so the dataset does not know of it; one
        // record is enough, as only this entry changed.
        FqBLager.refreshRecord();
    }
    uErrMessages::Leave();
}

void StockSubPage::moveStock()
{
    // The same conditions as in bookMovement: the entry to move from must be stored.
    if (!FqBLager.active() || FqBLager.isEmpty() || FqBLager.state() == db::DatasetState::Insert)
        return;
    uErrMessages::Enter(QStringLiteral("btnUmlagernClick"));
    FqBLager.checkBrowseMode();
    stockpage::MoveDialog dialog(FqBLager.connection(), FqBLager.fieldByName(QStringLiteral("ID")).asInteger(), this);
    // Unlike in bookMovement, the dialog carries out the booking itself, but only on this call and
    // not when it is accepted.
    if (dialog.exec() == QDialog::Accepted) {
        dialog.book();
        FqBLager.refresh(); // both entries, and a new one
    }
    uErrMessages::Leave();
}

void StockSubPage::installHandlers()
{
    FqBLager.afterOpen = [this](db::Dataset& d) { qBLagerAfterOpen(d); };
    FqBLager.onNewRecord = [this](db::Dataset& d) { qBLagerNewRecord(d); };
    stock::bindStockEntries(FqBLager);
}

// The only place that calls the two show methods, so the component's values change on screen just
// when the stock entries are opened.
void StockSubPage::qBLagerAfterOpen(db::Dataset& DataSet)
{
    stock::ensureLedger(DataSet.connection()); // before an edit's transaction: MySQL commits on CREATE TABLE
    showMinimum();
    showManufacturerPart();
}

void StockSubPage::qBLagerNewRecord(db::Dataset& DataSet)
{
    uErrMessages::Enter(QStringLiteral("qBLagerNewRecord"));
    // Ties the new entry to the component current at this moment; the user has no field here to
    // set it.
    DataSet.fieldByName(QStringLiteral("Bauteil_ID"))
        .setAsInteger(FqBauteil.fieldByName(QStringLiteral("ID")).asInteger());
    // Starts as a definite 0 and not as an empty value; choosing a package can change it later.
    DataSet.fieldByName(QStringLiteral("SMD")).setAsInteger(0);
    uErrMessages::Leave();
}

// The package decides whether the stock entry is SMD; the package picture beside it stays as it was.
void StockSubPage::bblkbCaseCloseUp(QObject*)
{
    // Opening and closing the list while just browsing must not change the entry.
    if (!FqBLager.editing())
        return;
    uErrMessages::Enter(QStringLiteral("bblkbCaseCloseUp"));
    // The package is looked up by its displayed name, not by its key, which also moves the current
    // record of qRCase. If the name is not found, SMD keeps its value; if found, a package with
    // SMD 1 sets the entry to 1.
    if (FqRCase.locate(QStringLiteral("Bezeichnung"), bblkbCase->selectedText()))
        FqBLager.fieldByName(QStringLiteral("SMD"))
            .setAsInteger(FqRCase.fieldByName(QStringLiteral("SMD")).asInteger());
    uErrMessages::Leave();
}

} // namespace editing
