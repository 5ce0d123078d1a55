/*
 * Edits the supplier entries of the current component and links each to one of its stock entries.
 * The link is chosen in cboLagerCase, which is not data-bound, so the class does both directions
 * by hand: dsBAdrDataChange selects the item that fits the current supplier entry, and
 * cboLagerCaseCloseUp writes a choice back. The items come from walking the stock-entry dataset in
 * FillcboLagerCase, which leaves nothing selected on purpose of its own; a selection step has to
 * follow, as in refreshLists.
 */
#include "editing/SupplierSubPage.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/SqlTable.h"
#include "editing/ComponentFields.h"
#include "recordkit/DetachHandlers.h"
#include "recordkit/PageLayout.h"
#include "recordkit/RecordActions.h"
#include "recordkit/RecordPanel.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"
#include "ui/IntComboBox.h"

#include <QGridLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringList>
#include <QVBoxLayout>

namespace editing {

namespace {
// Field of the supplier entry that holds the ID of its stock entry; read to select the list item
// and written when one is chosen.
const QString LagerKey = QStringLiteral("BauteilLager_ID");
// The tables whose rows the stock-entry list names, and the supplier entries whose choice it shows.
const QStringList ListedTables{QStringLiteral("bauteillager"), QStringLiteral("case"), QStringLiteral("kiste"),
                               QStringLiteral("bauteiladr")};
} // namespace

SupplierSubPage::SupplierSubPage(db::Dataset& qBauteil, db::DataSource& dsBAdr, db::Dataset& qBLager,
                                 recordkit::RecordActions& buttons, QWidget* parent)
    : QWidget(parent), FqBauteil(qBauteil), FqBAdr(*dsBAdr.dataset()), FqBLager(qBLager)
{
    setObjectName(QStringLiteral("tabBAdr"));
    declareBAdrFields(FqBAdr);

    panTopBAdr = new recordkit::RecordPanel(QStringLiteral("panTopBAdr"),
                                            {QStringLiteral("spBNew2"), QStringLiteral("spBCopy2"),
                                             QStringLiteral("spBSave2"), QStringLiteral("spBAbort2"),
                                             QStringLiteral("spBDelete2"), QStringLiteral("spBPrint2")},
                                            dsBAdr, this);
    buttons.connectPanel(*panTopBAdr);

    grdBLager1 = new ui::DBGrid(this);
    grdBLager1->setObjectName(QStringLiteral("grdBLager1"));
    grdBLager1->setDataSource(&dsBAdr);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(panTopBAdr);
    layout->addWidget(createFields(dsBAdr));
    layout->addWidget(grdBLager1, 1);
    // Installed last, because dsBAdrDataChange uses cboLagerCase, which createFields has to create
    // first.
    installHandlers(dsBAdr);
}

SupplierSubPage::~SupplierSubPage()
{
    recordkit::detachHandlers(FqBAdr);
    // The page keeps no reference to the data source and gets it back from the grid. The grid
    // still exists here, since QWidget deletes its children only after this destructor body.
    if (db::DataSource* source = grdBLager1->dataSource())
        source->onDataChange = nullptr;
}

QWidget* SupplierSubPage::createFields(db::DataSource& dsBAdr)
{
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("panBAdrFelder"));
    auto* grid = recordkit::fieldGrid(fields);

    bblkbAdr = recordkit::lookupCombo(QStringLiteral("bblkbAdr"), dsBAdr, QStringLiteral("Adr_ID"), fields);
    cboLagerCase = new ui::IntComboBox(fields);
    cboLagerCase->setObjectName(QStringLiteral("cboLagerCase"));
    cboLagerCase->setFixedHeight(bblkbAdr->height());
    cboLagerCase->onCloseUp = [this] { cboLagerCaseCloseUp(cboLagerCase); };
    DBEdit27 = recordkit::boundEdit(QStringLiteral("DBEdit27"), dsBAdr, QStringLiteral("BestellNr"), fields);
    btnBestellBauteil3 = recordkit::orderButton(QStringLiteral("btnBestellBauteil3"), fields);
    DBMemo5 = recordkit::boundMemo(QStringLiteral("DBMemo5"), dsBAdr, QStringLiteral("Bemerkung"), fields);
    DBMemo5->setFixedHeight(48);

    recordkit::addLabel(grid, 0, 0, QStringLiteral("Adresse"), bblkbAdr);
    grid->addWidget(bblkbAdr, 0, 1);
    recordkit::addLabel(grid, 0, 2, QStringLiteral("Bestell-Nr"), DBEdit27);
    grid->addWidget(DBEdit27, 0, 3);
    grid->addWidget(btnBestellBauteil3, 0, 4);
    recordkit::addLabel(grid, 1, 0, QStringLiteral("Gehäuse/Lager"), cboLagerCase);
    grid->addWidget(cboLagerCase, 1, 1);
    grid->addWidget(DBMemo5, 2, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return fields;
}

void SupplierSubPage::installHandlers(db::DataSource& dsBAdr)
{
    FqBAdr.onNewRecord = [this](db::Dataset& d) { qBAdrNewRecord(d); };
    dsBAdr.onDataChange = [this](db::DataSource& source, db::Field* field) { dsBAdrDataChange(&source, field); };
}

void SupplierSubPage::qBAdrNewRecord(db::Dataset& DataSet)
{
    uErrMessages::Enter(QStringLiteral("qBAdrNewRecord"));
    // Without this key the new supplier entry would not belong to the component shown.
    DataSet.fieldByName(QStringLiteral("Bauteil_ID"))
        .setAsInteger(FqBauteil.fieldByName(QStringLiteral("ID")).asInteger());
    uErrMessages::Leave();
}

// The items name the current component's stock entries; rebuilt each time the sub-page is entered and after a
// refresh.
void SupplierSubPage::FillcboLagerCase()
{
    uErrMessages::Enter(QStringLiteral("FillcboLagerCase"));
    // Filling the list must not write into the supplier entry; a failure on the way still re-attaches.
    cboLagerCase->onCloseUp = {};
    const auto attach =
        qScopeGuard([this] { cboLagerCase->onCloseUp = [this] { cboLagerCaseCloseUp(cboLagerCase); }; });
    // Emptied before the check below, so a closed stock-entry dataset leaves an empty list and not
    // the items of an earlier component.
    cboLagerCase->clear();
    if (FqBLager.active()) {
        // The walk moves the current record of a dataset that this page does not own, so the
        // position is noted and restored afterwards; a mark of 0 means there is none to go back
        // to.
        const db::Bookmark mark = FqBLager.bookmark();
        db::Field& caseKey = FqBLager.fieldByName(QStringLiteral("Case_ID"));
        db::Field& boxKey = FqBLager.fieldByName(QStringLiteral("Kiste_ID"));
        db::Field& key = FqBLager.fieldByName(QStringLiteral("ID"));
        // The field references are fetched once and follow the current record. A row with ID 17,
        // package "P1" and box "K3" becomes the item "P1 / K3" carrying 17.
        for (FqBLager.first(); !FqBLager.eof(); FqBLager.next())
            cboLagerCase->addItem(caseKey.displayText() + QStringLiteral(" / ") + boxKey.displayText(),
                                  key.asInteger());
        if (mark != 0)
            FqBLager.gotoBookmark(mark);
    }
    uErrMessages::Leave();
}

// Runs after "Aktualisieren" or the automatic refresh read the datasets of `table` anew (empty: all tables). The
// list shows the stock entry of the supplier entry's own field, so one being edited keeps its choice. A stock entry
// being edited was not read anew, and walking its dataset would store it: the list then waits for the next refresh.
void SupplierSubPage::refreshLists(const std::set<QString>& tables)
{
    if (!db::readsAnyOf(ListedTables, tables) || FqBLager.editing())
        return;
    uErrMessages::Enter(QStringLiteral("refreshLists"));
    FillcboLagerCase();
    // Selects the supplier entry's item again in the refilled list; the handler uses neither
    // argument, so null will do.
    dsBAdrDataChange(nullptr, nullptr);
    uErrMessages::Leave();
}

void SupplierSubPage::dsBAdrDataChange(db::DataSource*, db::Field*)
{
    uErrMessages::Enter(QStringLiteral("dsBAdrDataChange"));
    // Goes by the stored key, never by the item text, as two stock entries can have the same
    // package and box. With items 12, 17 and 20, key 17 gives index 1; a key that is not listed
    // leaves -1, no selection.
    const int key = FqBAdr.fieldByName(LagerKey).asInteger();
    int index = -1;
    for (int i = 0; i < cboLagerCase->count() && index < 0; ++i)
        if (cboLagerCase->itemInt(i) == key)
            index = i;
    cboLagerCase->setItemIndex(index);
    uErrMessages::Leave();
}

void SupplierSubPage::cboLagerCaseCloseUp(QObject*)
{
    const int index = cboLagerCase->itemIndex();
    // The list was closed with nothing selected, so the stored link stays.
    if (index < 0)
        return;
    const int chosen = cboLagerCase->itemInt(index);
    // Choosing the item already stored must not put the supplier entry into edit state.
    if (chosen == FqBAdr.fieldByName(LagerKey).asInteger())
        return;
    uErrMessages::Enter(QStringLiteral("cboLagerCaseCloseUp"));
    // A plain combo box does not start an edit as a bound control would. An entry already being
    // edited or inserted is left in its state; the choice is stored with the record, not here.
    if (!FqBAdr.editing())
        FqBAdr.edit();
    FqBAdr.fieldByName(LagerKey).setAsInteger(chosen);
    uErrMessages::Leave();
}

} // namespace editing
