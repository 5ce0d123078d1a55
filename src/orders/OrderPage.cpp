/*
 * Builds the order page and connects it to the order dataset. The constructor declares the fields,
 * lays out the button panel, the order's controls, two supplier groups and the grid, and installs
 * the handlers last, when every control they touch exists. Controls stand at fixed places that
 * shift right when the font's captions need more room. Once running, dataset events keep the pick
 * lists and the copy of the order as read up to date, and read-only fields are set through
 * writeLocked(). The dataset belongs to others and outlives the page, so the destructor takes the
 * handlers off again.
 */
#include "orders/OrderPage.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "orders/ComponentChoice.h"
#include "orders/OrderDisplayTexts.h"
#include "orders/OrderFields.h"
#include "orders/OrderStates.h"
#include "orders/StateSquare.h"
#include "recordkit/DetachHandlers.h"
#include "recordkit/PageLayout.h"
#include "recordkit/RecordActions.h"
#include "recordkit/RecordPanel.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/IntComboBox.h"
#include "ui/SpeedButton.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orders {

namespace {

constexpr int RowHeight = 21;
// Rows are 24 pixels apart and 21 high, which leaves 3 between them.
constexpr int RowY[] = {5, 29, 53};
// The last row ends at 53 + 21 = 74, so 3 pixels remain below it.
constexpr int Panel23Height = 77;
constexpr int Panel24Height = 95;
constexpr int GroupWidth = 302;
constexpr int GroupGap = 8;
constexpr int GroupLabelLeft = 4;
constexpr int LabelGap = 4;     // between a caption and its control
constexpr int CaptionSpare = 4; // beyond the caption's text, for the label's rounding

// How far a column of controls moves right so that the widest of its captions fits in the room the table
// leaves left of it.
int widening(const QFontMetrics& metrics, std::initializer_list<QString> captions, int room)
{
    int widest = 0;
    for (const QString& caption : captions)
        widest = std::max(widest, metrics.horizontalAdvance(caption) + CaptionSpare);
    // A caption 79 pixels wide counts as 83; with 73 pixels of room the column moves 10. Captions
    // that fit give 0, so a column never moves left of its place in the table.
    return std::max(0, widest - room);
}

// A label ending 4 pixels left of its control, right-aligned in the room left of it.
QLabel* labelFor(const QString& caption, QWidget* buddy, int roomLeft)
{
    // The label shares the control's parent, so both use the same coordinates. The control must
    // already have its name and its final place, as both are read here.
    auto* label = new QLabel(caption, buddy->parentWidget());
    label->setObjectName(QStringLiteral("lbl") + buddy->objectName());
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // For a control at x 77 and roomLeft 0 the label is 73 wide and ends 4 pixels before the
    // control.
    label->setGeometry(roomLeft, buddy->y(), buddy->x() - LabelGap - roomLeft, buddy->height());
    return label;
}

ui::IntComboBox* pickList(const QString& name, QWidget* parent, int x, int y, int width)
{
    auto* list = new ui::IntComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(x, y, width, RowHeight);
    return list;
}

ui::DBEdit* placedEdit(const QString& name, db::DataSource& source, const QString& field, QWidget* parent, QRect at)
{
    ui::DBEdit* edit = recordkit::boundEdit(name, source, field, parent);
    edit->setGeometry(at);
    return edit;
}

} // namespace

OrderPage::OrderPage(db::DataSource& dsBestell, db::Dataset& qBLager, recordkit::RecordActions& buttons,
                     QWidget* parent)
    : QWidget(parent), FqBestell(*dsBestell.dataset()), FqBLager(qBLager)
{
    setObjectName(QStringLiteral("tabBestell"));
    // The order matters: the texts are hooked onto fields found by name, and the edits created
    // below are bound to those fields.
    declareBestellFields(FqBestell);
    OrderDisplayTexts::install(FqBestell);

    panTopBestell = new recordkit::RecordPanel(QStringLiteral("panTopBestell"),
                                               {QStringLiteral("spONew"), QStringLiteral("spOCopy"),
                                                QStringLiteral("spOSave"), QStringLiteral("spOAbort"),
                                                QStringLiteral("spODelete"), QStringLiteral("spOPrint")},
                                               dsBestell, this);
    buttons.connectPanel(*panTopBestell);
    createPanel23(dsBestell);
    createPanel24(dsBestell);
    grdBestell = new ui::DBGrid(this);
    grdBestell->setObjectName(QStringLiteral("grdBestell"));
    grdBestell->setDataSource(&dsBestell);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(2, 0, 2, 2);
    page->setSpacing(0);
    page->addWidget(panTopBestell);
    page->addWidget(Panel23);
    page->addWidget(Panel24);
    // The stretch factor gives the grid all the height that the panels of fixed height leave.
    page->addWidget(grdBestell, 1);

    buttons.stampOnPost(FqBestell);
    buttons.confirmDelete(FqBestell);
    buttons.afterCopy(FqBestell, [this](db::Dataset& d) { qBestellAfterCopy(d); });
    // Comes last, because the handlers reach into the lists, squares and grid created above.
    installHandlers(dsBestell);
}

// The dataset and its data source outlive the page: they must not call back into it.
OrderPage::~OrderPage()
{
    recordkit::detachHandlers(FqBestell);
    // The grid is a child widget and is deleted after this body has run, so it can still be asked
    // for its source.
    if (db::DataSource* source = grdBestell->dataSource())
        source->onDataChange = nullptr;
}

ui::Page::RecordContainers OrderPage::recordContainers()
{
    return {{panTopBestell->objectName(), &FqBestell}, {objectName(), &FqBestell}};
}

void OrderPage::openAtConnect()
{
    FqBestell.open();
}

void OrderPage::linkRenewed()
{
    // A dataset that is still open is left alone, so its current row is not disturbed.
    if (!FqBestell.active())
        FqBestell.open();
}

// The table's places, moved right where the font's captions need more room than they leave: a column of
// controls moves until the widest caption left of it fits.
void OrderPage::createPanel23(db::DataSource& dsBestell)
{
    Panel23 = new QWidget(this);
    Panel23->setObjectName(QStringLiteral("Panel23"));
    Panel23->setFixedHeight(Panel23Height);
    const QFontMetrics metrics(Panel23->font());
    // The left column starts at x 77, less the gap: captions have 73 pixels. If the widest needs
    // 83, `left` is 10 and the controls start at 87.
    const int left = widening(
        metrics, {QStringLiteral("Bezeichnung"), QStringLiteral("Bauteil"), QStringLiteral("Status")}, 77 - LabelGap);
    const int filterEnd = 290 + left; // the right column's captions start after the filter button
    // The right column moves by the left one's shift plus its own. Its captions have 440 - 4 - 290
    // = 146 pixels; with `left` 10 and a caption needing 156, `right` is 20. The label then runs
    // from 300 to 456 and the control starts at 460.
    const int right = left + widening(metrics,
                                      {QStringLiteral("Menge"), QStringLiteral("Lager/Gehäuse"),
                                       QStringLiteral("Adresse/Lager/Gehäuse")},
                                      440 - LabelGap - 290);

    DBEdit34 = placedEdit(QStringLiteral("DBEdit34"), dsBestell, QStringLiteral("Bezeichnung"), Panel23,
                          {77 + left, RowY[0], 213, RowHeight});
    labelFor(QStringLiteral("Bezeichnung"), DBEdit34, 0);
    dbedBestellMenge = placedEdit(QStringLiteral("dbedBestellMenge"), dsBestell, QStringLiteral("Menge"), Panel23,
                                  {440 + right, RowY[0], 78, RowHeight});
    labelFor(QStringLiteral("Menge"), dbedBestellMenge, filterEnd);
    btnBestellLagerBuch = new QPushButton(QStringLiteral("In Lager buchen"), Panel23);
    btnBestellLagerBuch->setObjectName(QStringLiteral("btnBestellLagerBuch"));
    // A larger font or wider style makes the button grow beyond 102 pixels instead of cutting its
    // caption.
    btnBestellLagerBuch->setGeometry(539 + right, RowY[0], std::max(102, btnBestellLagerBuch->sizeHint().width()),
                                     RowHeight);
    btnBestellLagerBuch->setEnabled(false);

    cboBestellBauteil = pickList(QStringLiteral("cboBestellBauteil"), Panel23, 77 + left, RowY[1], 213);
    // The object becomes a child of the list and goes with it, so the page need not delete it. Its
    // items are not read here; that is left to fill().
    FComponentChoice = new ComponentChoice(*cboBestellBauteil, FqBestell.connection());
    labelFor(QStringLiteral("Bauteil"), cboBestellBauteil, 0);
    cboBestellCase = pickList(QStringLiteral("cboBestellCase"), Panel23, 440 + right, RowY[1], 201);
    labelFor(QStringLiteral("Lager/Gehäuse"), cboBestellCase, filterEnd);

    dbBestelltStatus = placedEdit(QStringLiteral("dbBestelltStatus"), dsBestell, QStringLiteral("Status"), Panel23,
                                  {77 + left, RowY[2], 80, RowHeight});
    // The state is chosen with the squares beside it, not typed.
    dbBestelltStatus->setReadOnly(true);
    dbBestelltStatus->setAutoFillBackground(true);
    labelFor(QStringLiteral("Status"), dbBestelltStatus, 0);
    for (std::size_t i = 0; i < OrderStates.size(); ++i) {
        stateSquares[i] = new StateSquare(OrderStates[i], Panel23);
        // One square for each entry of OrderStates, at 164, 188, 212 and so on; a longer list
        // would run towards the filter button at 267.
        stateSquares[i]->move(164 + left + 24 * int(i), RowY[2]);
    }
    spBestelltFilter = recordkit::textButton(QStringLiteral("spBestelltFilter"), QStringLiteral("Y"),
                                             QStringLiteral("Filter auf aktuellen Status"), Panel23);
    spBestelltFilter->setAllowAllUp(true);
    spBestelltFilter->setFixedSize(23, 22);
    spBestelltFilter->move(267 + left, RowY[2]);
    cboBestellAdr = pickList(QStringLiteral("cboBestellAdr"), Panel23, 440 + right, RowY[2], 201);
    labelFor(QStringLiteral("Adresse/Lager/Gehäuse"), cboBestellAdr, filterEnd);
    // right() is the last pixel inside, hence the + 1; the 4 is a margin. With no shift, button
    // and list both end at 641 and the width is 645.
    Panel23->setMinimumWidth(std::max(btnBestellLagerBuch->geometry().right(), cboBestellCase->geometry().right()) + 1 +
                             4);
}

void OrderPage::createPanel24(db::DataSource& dsBestell)
{
    Panel24 = new QWidget(this);
    Panel24->setObjectName(QStringLiteral("Panel24"));
    GroupBox1 = createSupplierGroup(QStringLiteral("GroupBox1"), QStringLiteral("Lieferant 1"), 1, dsBestell);
    GroupBox1->move(0, 0);
    GroupBox2 = createSupplierGroup(QStringLiteral("GroupBox2"), QStringLiteral("Lieferant 2"), 2, dsBestell);
    // Placed by the first group's real width, since that group may have been widened for its
    // captions.
    GroupBox2->move(GroupBox1->width() + GroupGap, 0);
    Panel24->setMinimumWidth(GroupBox2->geometry().right() + 1);
    // Both groups use the same rows and caption rules, so the first one's height serves for the
    // panel.
    Panel24->setFixedHeight(GroupBox1->height());
}

// Number 1 holds cboBestellAdr1, DBEdit36 and DBEdit37; number 2 cboBestellAdr2, DBEdit38 and DBEdit39.
QGroupBox* OrderPage::createSupplierGroup(const QString& name, const QString& title, int number,
                                          db::DataSource& dsBestell)
{
    auto* group = new QGroupBox(title, Panel24);
    group->setObjectName(name);
    // The captions have 89 - 4 - 4 = 81 pixels between the group's edge and the gap before the
    // controls.
    const int shift = widening(QFontMetrics(group->font()),
                               {QStringLiteral("Adresse"), QStringLiteral("Bestell-Nr"), QStringLiteral("E-Preis")},
                               89 - LabelGap - GroupLabelLeft);
    // The contents rectangle read below follows from the size, so the box needs a size first.
    group->resize(GroupWidth + shift, Panel24Height);
    // Places inside a group box count from below its caption. A larger font's caption takes more room: the
    // box then grows by what its rows need.
    const int top = group->contentsRect().top() - RowY[0];
    // `top` is offset by RowY[0] so that the first row begins exactly where the contents do. With
    // contents from 18 to 80, top is 13 and the rows end at 13 + 53 + 21 = 87; the box then grows
    // by 87 - 80 - 1 = 6, because bottom() is itself still a usable pixel.
    const int rowsEnd = top + RowY[2] + RowHeight;
    group->resize(group->width(), Panel24Height + std::max(0, rowsEnd - group->contentsRect().bottom() - 1));
    // The number picks the fields as well: 1 gives Lief1_BestellNr and Lief1_EPreis, 2 the Lief2_
    // pair.
    const QString prefix = QStringLiteral("Lief%1_").arg(number);
    auto* list = pickList(QStringLiteral("cboBestellAdr%1").arg(number), group, 89 + shift, top + RowY[0], 201);
    labelFor(QStringLiteral("Adresse"), list, GroupLabelLeft);
    // 34 + 2 * number gives DBEdit36 for the first group and DBEdit38 for the second; the price's
    // 35 + 2 * number gives 37 and 39.
    auto* orderNumber =
        placedEdit(QStringLiteral("DBEdit%1").arg(34 + 2 * number), dsBestell, prefix + QStringLiteral("BestellNr"),
                   group, {89 + shift, top + RowY[1], 201, RowHeight});
    labelFor(QStringLiteral("Bestell-Nr"), orderNumber, GroupLabelLeft);
    auto* price = placedEdit(QStringLiteral("DBEdit%1").arg(35 + 2 * number), dsBestell,
                             prefix + QStringLiteral("EPreis"), group, {89 + shift, top + RowY[2], 78, RowHeight});
    labelFor(QStringLiteral("E-Preis"), price, GroupLabelLeft);
    (number == 1 ? cboBestellAdr1 : cboBestellAdr2) = list;
    (number == 1 ? DBEdit36 : DBEdit38) = orderNumber;
    (number == 1 ? DBEdit37 : DBEdit39) = price;
    return group;
}

void OrderPage::installHandlers(db::DataSource& dsBestell)
{
    db::Dataset& qBestell = FqBestell;
    // Insert and edit share a handler, which tells them apart by the dataset's state.
    qBestell.afterInsert = qBestell.afterEdit = [this](db::Dataset& d) { qBestellAfterEdit(d); };
    qBestell.afterPost = qBestell.afterDelete = [this](db::Dataset& d) { qBestellAfterPost(d); };
    qBestell.afterCancel = [this](db::Dataset& d) { qBestellAfterCancel(d); };
    qBestell.onNewRecord = [this](db::Dataset& d) { qBestellNewRecord(d); };
    dsBestell.onDataChange = [this](db::DataSource& source, db::Field* f) { dsBestellDataChange(&source, f); };
    // Kept apart from the other handlers because the lists' handlers have to be off while a list
    // is filled, and this puts them all back in one call.
    attachListHandlers();
    for (StateSquare* square : stateSquares)
        square->onClick = [this, square] { panBestClick(square); };
    spBestelltFilter->onClick = [this] { spBestelltFilterClick(spBestelltFilter); };
    grdBestell->onDrawColumnCell = [this](ui::DBGrid& grid, ui::CellPaint& cell) {
        grdBestellDrawColumnCell(grid, cell);
    };
    connect(btnBestellLagerBuch, &QPushButton::clicked, this,
            ui::guarded(btnBestellLagerBuch, [this] { btnBestellLagerBuchClick(btnBestellLagerBuch); }));
}

void OrderPage::attachListHandlers()
{
    cboBestellBauteil->onCloseUp = [this] { cboBestellBauteilCloseUp(cboBestellBauteil); };
    cboBestellCase->onCloseUp = [this] { cboBestellCaseCloseUp(cboBestellCase); };
    cboBestellAdr->onCloseUp = [this] { cboBestellAdrCloseUp(cboBestellAdr); };
    cboBestellAdr1->onCloseUp = [this] { cboBestellAdr1CloseUp(cboBestellAdr1); };
    cboBestellAdr2->onCloseUp = [this] { cboBestellAdr2CloseUp(cboBestellAdr2); };
}

// Adds one complete order from name and value pairs and saves it. The values go through
// writeLocked because keys and Status are read-only fields. They are written after append(), so
// they replace what the new-record handler has set, such as Status 0. When a write or the post
// throws, the exception goes to the caller.
void OrderPage::appendOrder(const OrderValues& values)
{
    FqBestell.append();
    for (const auto& [name, value] : values)
        writeLocked(name, value);
    FqBestell.post();
}

void OrderPage::qBestellNewRecord(db::Dataset&)
{
    uErrMessages::Enter(QStringLiteral("qBestellNewRecord"));
    // Index 0 is the empty item, so the lists show nothing chosen and do not carry over the
    // choices of the order shown before.
    for (ui::IntComboBox* list : {cboBestellBauteil, cboBestellCase, cboBestellAdr, cboBestellAdr1, cboBestellAdr2})
        list->setItemIndex(0);
    // Status is read-only, so a plain assignment is not open to it; 0 is the starting state.
    writeLocked(QStringLiteral("Status"), 0);
    uErrMessages::Leave();
}

// The order as read is what a booking of the edited order expects the database still to hold.
void OrderPage::qBestellAfterEdit(db::Dataset&)
{
    // A new order has no stored values to compare with. The copy is emptied then, so that it does
    // not keep those of an order edited earlier.
    FReadOrder = FqBestell.state() == db::DatasetState::Edit ? orderValues() : std::vector<QVariant>();
}

void OrderPage::qBestellAfterPost(db::Dataset&)
{
    uErrMessages::Enter(QStringLiteral("qBestellAfterPost"));
    uErrMessages::Leave();
}

// An abandoned first order leaves an empty table: the lists must not go on showing its choices.
void OrderPage::qBestellAfterCancel(db::Dataset& DataSet)
{
    uErrMessages::Enter(QStringLiteral("qBestellAfterCancel"));
    qBestellAfterPost(DataSet);
    if (FqBestell.isEmpty()) {
        for (ui::IntComboBox* list : {cboBestellBauteil, cboBestellCase, cboBestellAdr, cboBestellAdr1, cboBestellAdr2})
            list->setItemIndex(0);
        // The abandoned row and the next new one share the ID 0, so no data change would empty these.
        LastBestellID = -1;
        // Called by hand with neither source nor field, after the last ID has been reset.
        dsBestellDataChange(nullptr, nullptr);
    }
    uErrMessages::Leave();
}

db::Field& OrderPage::field(const QString& name) const
{
    return FqBestell.fieldByName(name);
}

int OrderPage::key(const QString& name) const
{
    return field(name).asInteger();
}

// Call before writing to the order. edit() leads to qBestellAfterEdit, which copies the order as
// read; skipping it while editing keeps that copy from being replaced by one with changes already
// in it.
void OrderPage::makeEditable()
{
    if (!FqBestell.editing())
        FqBestell.edit();
}

// Sets a field even if it is read-only for the user. The dataset must already be in an editing or
// inserting state, as nothing here begins one. A null value clears the field, a string is set as
// text, and other types are passed on as they are.
void OrderPage::writeLocked(const QString& name, const QVariant& value)
{
    db::Field& target = field(name);
    // The former state is remembered instead of locking in every case, so a field such as Menge,
    // which users may type into, stays open afterwards.
    const bool locked = target.readOnly;
    target.readOnly = false;
    try {
        if (value.isNull())
            target.clear();
        else if (value.typeId() == QMetaType::QString)
            target.setAsString(value.toString());
        else
            target.setValue(value);
    } catch (...) {
        // Without this a refused value would leave the field open to typing for as long as the
        // dataset lives. The exception is then passed on for the caller to deal with.
        target.readOnly = locked;
        throw;
    }
    target.readOnly = locked;
}

// The lists' empty item has key 0. Writing null for it leaves the column without a reference
// instead of pointing at a record 0: a choice of 17 stores 17, the empty item clears the field.
void OrderPage::writeKeyOrClear(const QString& name, int value)
{
    writeLocked(name, value == 0 ? QVariant() : QVariant(value));
}

} // namespace orders
