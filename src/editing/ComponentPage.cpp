/*
 * Runs the component page, a master record with three dependent datasets: stock entries, supplier
 * entries and picture. The constructor sets the queries, builds header and sub-pages and installs
 * the handlers last. When another component becomes current, dsBauteilDataChange lets queryDetails
 * close the dependent datasets and reopen them for the new key. Opening, editing, saving,
 * cancelling and deleting end in ApplySubPageRule, which hides the stock and supplier tabs while
 * the component has no key. LastBauteilID is the shared memory that keeps changes within one
 * component from repeating the queries.
 */
#include "editing/ComponentPage.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "editing/ComponentFields.h"
#include "editing/DeleteQuestions.h"
#include "editing/StockSubPage.h"
#include "editing/SupplierSubPage.h"
#include "editing/YesNoText.h"
#include "recordkit/DetachHandlers.h"
#include "recordkit/PageLayout.h"
#include "recordkit/RecordActions.h"
#include "recordkit/RecordPanel.h"
#include "stock/StockChange.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"
#include "ui/Guard.h"
#include "ui/IntComboBox.h"
#include "ui/SpeedButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace editing {

namespace {

// The key column has the same name in the component and the stock table, so the delete questions
// of both use this constant.
const QString KeyField = QStringLiteral("ID");

// Replaces the whole statement: the old lines are cleared first, otherwise the new ones would be
// added to them.
void setLines(db::Dataset& dataset, std::initializer_list<QString> lines)
{
    dataset.clearSql();
    for (const QString& line : lines)
        dataset.addSql(line);
}

void closeIfOpen(db::Dataset& dataset)
{
    if (dataset.active())
        dataset.close();
}

// Its stock and supplier entries and its picture go with the component or not at all; its orders keep their
// references.
void deleteDependantsOf(db::Dataset& DataSet)
{
    // Key and picture number are read before the first statement runs, from the component about to
    // go.
    const QString key = QString::number(DataSet.fieldByName(KeyField).asInteger());
    const int picture = DataSet.fieldByName(QStringLiteral("Foto_ID")).asInteger();
    db::Dataset statement(DataSet.connection(), QStringLiteral("qTemp"));
    auto run = [&statement](const QString& sql) {
        statement.setSql(sql);
        statement.execSQL();
    };
    // Supplier entries go first, as they refer to stock entries through BauteilLager_ID; in this
    // order none is left pointing to a deleted one.
    run(QStringLiteral("DELETE FROM bauteiladr WHERE Bauteil_ID=") + key);
    stock::deleteEntriesOf(DataSet.connection(), DataSet.fieldByName(KeyField).asInteger());
    // A Foto_ID of 0 or less means the component has no picture.
    if (picture > 0)
        run(QStringLiteral("DELETE FROM foto WHERE ID=") + QString::number(picture));
}

} // namespace

// The datasets are taken from the data sources by dereferencing, so each source in `data` must
// already have its dataset when the page is created.
ComponentPage::ComponentPage(const ComponentData& data, recordkit::RecordActions& buttons, QWidget* parent)
    : QWidget(parent), FData(data), FqBauteil(*data.dsBauteil.dataset()), FqBLager(*data.dsBLager.dataset()),
      FqBAdr(*data.dsBAdr.dataset()), FButtons(buttons),
      FDisplayTexts(*data.dsRCase.dataset(), *data.dsRKiste.dataset(), *data.dsRAdr.dataset())
{
    setObjectName(QStringLiteral("tabBauteil"));
    declareBauteilFields(FqBauteil);
    declareFotoFields(FData.qFoto);
    setLines(FqBauteil, {QStringLiteral("SELECT * FROM bauteil"), QStringLiteral("ORDER BY Bezeichnung")});
    FqBauteil.setWindowed(true); // the list that grows with the inventory
    setLines(FqBLager, {QStringLiteral("SELECT * FROM bauteillager")});
    setLines(FqBAdr, {QStringLiteral("SELECT * FROM bauteiladr")});
    // The condition 0=1 matches no row: opened with this statement, the picture dataset has its
    // columns but no content, until detailQuery supplies the real one.
    setLines(FData.qFoto, {QStringLiteral("SELECT * FROM foto WHERE  0=1")});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The order counts from here on: the lookup list below needs tabBAdr, which createSubPages
    // makes, and the handlers use the tabs and the button made in the header.
    layout->addWidget(createHeader());
    createSubPages(buttons);
    layout->addWidget(pgBauteil, 1);

    FDisplayTexts.install(FqBauteil, FqBLager, FqBAdr);
    FDisplayTexts.setLagerCaseList(tabBAdr->cboLagerCase);
    showAsYesNo(FqBLager.fieldByName(QStringLiteral("SMD")));
    installHandlers(buttons);
}

// The upper half: button row and fields on the left, the picture column at the right of all of it.
QWidget* ComponentPage::createHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("panBauteilKopf"));
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);

    panTopBauteil = new recordkit::RecordPanel(QStringLiteral("panTopBauteil"),
                                               {QStringLiteral("spBNew"), QStringLiteral("spBCopy"),
                                                QStringLiteral("spBSave"), QStringLiteral("spBAbort"),
                                                QStringLiteral("spBDelete"), QStringLiteral("spBPrint")},
                                               FData.dsBauteil, header);
    FButtons.connectPanel(*panTopBauteil);
    edSchnellsuche = new QLineEdit(panTopBauteil);
    edSchnellsuche->setObjectName(QStringLiteral("edSchnellsuche"));
    edSchnellsuche->setToolTip(QStringLiteral("Schnellsuche"));
    // Positions in the button row are fixed: the search field ends at 489 + 107 = 596, three
    // pixels before the order button at 599. The minimum width of 599 + 27 = 626 keeps that button
    // from being cut off.
    edSchnellsuche->setGeometry(489, 5, 107, 21);
    btnBestellBauteil1 = recordkit::orderButton(QStringLiteral("btnBestellBauteil1"), panTopBauteil);
    btnBestellBauteil1->move(599, 5);
    panTopBauteil->setMinimumWidth(599 + 27);

    left->addWidget(panTopBauteil);
    left->addWidget(createFields(), 1);

    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    layout->addLayout(left, 1);
    layout->addWidget(createPicturePlace(), 0, Qt::AlignTop);
    // Panel10 is null until createPicturePlace has run in the line above. Its height of 149 plus 2
    // fixes the header at 151 pixels, so the sub-pages below get all further height.
    header->setFixedHeight(Panel10->height() + 2);
    return header;
}

QWidget* ComponentPage::createFields()
{
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("panBauteilFelder"));
    auto* grid = recordkit::fieldGrid(fields);
    db::DataSource& ds = FData.dsBauteil;

    DBEdit23 = recordkit::boundEdit(QStringLiteral("DBEdit23"), ds, QStringLiteral("tree_typ_ID"), fields);
    DBEdit23->setReadOnly(true);
    DBEdit23->setMaxLength(50);
    QPalette buttonFace = DBEdit23->palette(); // the type is chosen with the button beside it, not typed
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    DBEdit23->setPalette(buttonFace);
    spBauteilTyp = recordkit::textButton(QStringLiteral("spBauteilTyp"), QStringLiteral("..."),
                                         QStringLiteral("Auswahl Typ"), fields);
    spFilterTyp = recordkit::textButton(QStringLiteral("spFilterTyp"), QStringLiteral("Y"),
                                        QStringLiteral("Filter auf aktuellen Typ"), fields);
    spFilterTyp->setAllowAllUp(true);
    DBEdit24 = recordkit::boundEdit(QStringLiteral("DBEdit24"), ds, QStringLiteral("Bezeichnung"), fields);
    DBEdit25 = recordkit::boundEdit(QStringLiteral("DBEdit25"), ds, QStringLiteral("Handbuch"), fields);
    spHandbuch = recordkit::textButton(QStringLiteral("spHandbuch"), QStringLiteral("..."),
                                       QStringLiteral("Auswahl Handbuch (Datei)"), fields);
    spHandbuchExec = recordkit::textButton(QStringLiteral("spHandbuchExec"), QStringLiteral(">>"),
                                           QStringLiteral("Öffne Handbuch"), fields);
    // Disabled until dsBauteilDataChange finds a manual entered for the current component.
    spHandbuchExec->setEnabled(false);
    DBEdit31 = recordkit::boundEdit(QStringLiteral("DBEdit31"), ds, QStringLiteral("Library"), fields);
    DBMemo3 = recordkit::boundMemo(QStringLiteral("DBMemo3"), ds, QStringLiteral("Beschreibung"), fields);

    // Columns 0 and 2 hold captions, 1 and 3 the edits, 4 and 5 the small buttons. The type spans
    // columns 1 to 3, and the memo in row 3 spans all six and takes the spare height.
    recordkit::addLabel(grid, 0, 0, QStringLiteral("Typ"), DBEdit23);
    grid->addWidget(DBEdit23, 0, 1, 1, 3);
    grid->addWidget(spBauteilTyp, 0, 4);
    grid->addWidget(spFilterTyp, 0, 5);
    recordkit::addLabel(grid, 1, 0, QStringLiteral("Bezeichnung"), DBEdit24);
    grid->addWidget(DBEdit24, 1, 1);
    recordkit::addLabel(grid, 1, 2, QStringLiteral("Handbuch"), DBEdit25);
    grid->addWidget(DBEdit25, 1, 3);
    grid->addWidget(spHandbuch, 1, 4);
    grid->addWidget(spHandbuchExec, 1, 5);
    recordkit::addLabel(grid, 2, 0, QStringLiteral("Library"), DBEdit31);
    grid->addWidget(DBEdit31, 2, 1);
    grid->addWidget(DBMemo3, 3, 0, 1, 6);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return fields;
}

// The component's picture; showing and storing it are the pictures' own work. The picture is placed by the
// fit rule below the button, not by the layout.
QWidget* ComponentPage::createPicturePlace()
{
    Panel10 = new QFrame(this);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    // The size is fixed; below the button, 18 pixels high, 149 - 18 = 131 pixels remain for the
    // picture.
    Panel10->setFixedSize(144, 149);
    btnBauteilBild = new QPushButton(QStringLiteral("Bild"), Panel10);
    btnBauteilBild->setObjectName(QStringLiteral("btnBauteilBild"));
    btnBauteilBild->setFixedHeight(18);
    imgBauteil = recordkit::pictureLabel(QStringLiteral("imgBauteil"), Panel10);
    auto* layout = new QVBoxLayout(Panel10);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(btnBauteilBild);
    layout->addStretch(1);
    return Panel10;
}

void ComponentPage::createSubPages(recordkit::RecordActions& buttons)
{
    pgBauteil = new QTabWidget(this);
    pgBauteil->setObjectName(QStringLiteral("pgBauteil"));
    // Created without a parent, like the two sub-pages below; addTab hands all three to the tab
    // widget, which then owns them.
    tabBBauteil = new QWidget;
    tabBBauteil->setObjectName(QStringLiteral("tabBBauteil"));
    grdBauteil = new ui::DBGrid(tabBBauteil);
    grdBauteil->setObjectName(QStringLiteral("grdBauteil"));
    grdBauteil->setDataSource(&FData.dsBauteil);
    auto* gridLayout = new QVBoxLayout(tabBBauteil);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grdBauteil);

    tabBLager = new StockSubPage(FqBauteil, FData.dsBLager, *FData.dsRCase.dataset(), buttons);
    // The supplier sub-page also gets the stock dataset, because a supplier entry can name one of
    // the component's stock entries.
    tabBAdr = new SupplierSubPage(FqBauteil, FData.dsBAdr, FqBLager, buttons);
    pgBauteil->addTab(tabBBauteil, QStringLiteral("Bauteil"));
    pgBauteil->addTab(tabBLager, QStringLiteral("Lager / Gehäuse"));
    pgBauteil->addTab(tabBAdr, QStringLiteral("Adresse"));
}

void ComponentPage::installHandlers(recordkit::RecordActions& buttons)
{
    FqBauteil.afterOpen = [this](db::Dataset& d) { qBauteilAfterOpen(d); };
    FqBauteil.afterClose = [this](db::Dataset& d) { qBauteilAfterClose(d); };
    // Insert and edit share one handler, as do save, cancel and delete below: after each of them
    // the current key may have appeared, vanished or changed, and the tabs must follow.
    FqBauteil.afterInsert = FqBauteil.afterEdit = [this](db::Dataset& d) { qBauteilAfterEdit(d); };
    FqBauteil.afterPost = FqBauteil.afterCancel =
        FqBauteil.afterDelete = [this](db::Dataset& d) { qBauteilAfterPost(d); };
    buttons.stampOnPost(FqBauteil);
    FqBauteil.beforeDelete = [this](db::Dataset& d) { qBauteilBeforeDelete(d); };
    FqBauteil.deleteDependants = [](db::Dataset& d) { deleteDependantsOf(d); };
    FqBauteil.holdRefresh = [this] { return detailsEditing(); }; // a move would close the details and their edit
    buttons.stampOnPost(FqBLager);
    // The question is built when the user deletes, from the entry then current, so it needs
    // nothing captured from the page.
    buttons.confirmDelete(FqBLager, [](db::Dataset& entry) {
        return stockEntryDeleteQuestion(entry.connection(), entry.fieldByName(KeyField).asInteger());
    });
    buttons.stampOnPost(FqBAdr);
    buttons.confirmDelete(FqBAdr);
    buttons.stampOnPost(FData.qFoto);
    FData.dsBauteil.onDataChange = [this](db::DataSource& source, db::Field* field) {
        dsBauteilDataChange(&source, field);
    };
    // Connected after the tabs were added, since adding the first one already changes the current
    // tab.
    connect(pgBauteil, &QTabWidget::currentChanged, this,
            ui::guarded(pgBauteil, [this](int) { pgBauteilChange(pgBauteil); }));
}

ComponentPage::~ComponentPage()
{
    // The handlers capture this page. Left in place, they would be called on a destroyed object at
    // the next event of a dataset or data source that lives on.
    recordkit::detachHandlers(FqBauteil);
    recordkit::detachHandlers(FData.qFoto);
    FData.dsBauteil.onDataChange = nullptr;
}

void ComponentPage::SetLookupListSources()
{
    // The lookup boxes belong to the sub-pages, so this can run only after the constructor has
    // created them. Until then they have no list from which to show packages, boxes and addresses.
    tabBLager->bblkbCase->setListSource(&FData.dsRCase);
    tabBLager->bblkbKiste->setListSource(&FData.dsRKiste);
    tabBAdr->bblkbAdr->setListSource(&FData.dsRAdr);
}

int ComponentPage::currentKey() const
{
    // The other methods take a result above 0 as a saved component and anything else as one
    // without a key.
    return FqBauteil.fieldByName(KeyField).asInteger();
}

QString ComponentPage::detailQuery(const db::Dataset& detail) const
{
    // The dataset is recognised by its address, not by its name. With component 7 and Foto_ID 3,
    // the picture is asked for by ID=3, stock and supplier entries by BAUTEIL_ID=7; a dataset that
    // is neither picture nor stock gets the supplier query.
    if (&detail == &FData.qFoto)
        return QStringLiteral("SELECT * FROM foto WHERE ID=") +
               QString::number(FqBauteil.fieldByName(QStringLiteral("Foto_ID")).asInteger());
    const QString key = QString::number(currentKey());
    if (&detail == &FqBLager)
        return QStringLiteral("SELECT * FROM bauteillager WHERE BAUTEIL_ID=") + key;
    return QStringLiteral("SELECT * FROM bauteiladr WHERE BAUTEIL_ID=") + key;
}

bool ComponentPage::detailsEditing() const
{
    // Serves as holdRefresh of the component dataset: true as long as one of the three has unsaved
    // input.
    return FqBLager.editing() || FqBAdr.editing() || FData.qFoto.editing();
}

// Reads the current component's stock, supplier and picture datasets anew. All are closed before any is opened, so
// that none shows another component's rows when a query fails. keepEdits leaves one being edited as it is.
void ComponentPage::queryDetails(bool keepEdits)
{
    // Remembers which datasets were closed, so the second loop opens exactly those and leaves out
    // one kept for its edit.
    std::vector<db::Dataset*> requeried;
    for (db::Dataset* detail : {&FqBLager, &FqBAdr, &FData.qFoto})
        if (!keepEdits || !detail->editing()) {
            closeIfOpen(*detail);
            requeried.push_back(detail);
        }
    for (db::Dataset* detail : requeried) {
        setLines(*detail, {detailQuery(*detail)});
        // Stock and supplier entries stay closed without a component key. The picture is opened
        // regardless, since its query depends on Foto_ID alone.
        if (currentKey() > 0 || detail == &FData.qFoto)
            detail->open();
    }
}

// After a new link the current component's details may be closed (a move while the server was gone) or stale. One
// being edited keeps its input: the user's save writes it on the new link.
void ComponentPage::requeryDetails()
{
    // Noted here so that a later data change on the same component returns early; otherwise it
    // would query a second time, and without keepEdits, closing an edit that this call has spared.
    LastBauteilID = currentKey();
    uErrMessages::Enter(QStringLiteral("requeryDetails"));
    queryDetails(true);
    uErrMessages::Leave();
}

// Re-queries the details only when another component became current: not for an edit of the same one
// (LastBauteilID), and not when the stock entries already belong to it (as right after opening).
void ComponentPage::dsBauteilDataChange(db::DataSource*, db::Field*)
{
    // Stands before the early return below, because the button must also follow typing in
    // "Handbuch", which leaves the key unchanged.
    spHandbuchExec->setEnabled(!FqBauteil.fieldByName(QStringLiteral("Handbuch")).asString().isEmpty());
    // The owner is read from the current stock row. For component 12 with its own entries loaded
    // this gives 12, and the method returns; a component without stock entries gives 0, and
    // LastBauteilID decides.
    const int stockOwner =
        FqBLager.active() && !FqBLager.isEmpty() ? FqBLager.fieldByName(QStringLiteral("Bauteil_ID")).asInteger() : 0;
    const int key = currentKey();
    if (key == stockOwner || key == LastBauteilID)
        return;
    LastBauteilID = key;
    uErrMessages::Enter(QStringLiteral("dsBauteilDataChange"));
    queryDetails(false);
    uErrMessages::Leave();
}

void ComponentPage::qBauteilAfterOpen(db::Dataset&)
{
    uErrMessages::Enter(QStringLiteral("qBauteilAfterOpen"));
    // Both are closed before either is opened, as in queryDetails, so a failing query leaves no
    // rows of an earlier component on show.
    closeIfOpen(FqBLager);
    closeIfOpen(FqBAdr);
    for (db::Dataset* detail : {&FqBLager, &FqBAdr}) {
        setLines(*detail, {detailQuery(*detail)});
        if (currentKey() > 0)
            detail->open();
    }
    ApplySubPageRule();
    uErrMessages::Leave();
}

void ComponentPage::qBauteilAfterClose(db::Dataset&)
{
    // Without an open component list there is no owner for these rows, so they are not left
    // standing.
    closeIfOpen(FqBLager);
    closeIfOpen(FqBAdr);
}

void ComponentPage::qBauteilAfterEdit(db::Dataset&)
{
    // After an insert the new component has no key yet, so both tabs disappear; after an edit of a
    // saved one they stay.
    ApplySubPageRule();
}

void ComponentPage::qBauteilAfterPost(db::Dataset&)
{
    // A first save brings the key and with it the tabs. After a cancel or a delete the rule is
    // applied to whichever component is current then.
    ApplySubPageRule();
}

// Stock and supplier entries need the component's key: an unsaved component shows neither sub-page.
void ComponentPage::ApplySubPageRule()
{
    const bool saved = currentKey() > 0;
    // Hiding leaves a tab in the widget, so indexOf still finds it when it is to be shown again.
    pgBauteil->setTabVisible(pgBauteil->indexOf(tabBAdr), saved);
    pgBauteil->setTabVisible(pgBauteil->indexOf(tabBLager), saved);
}

void ComponentPage::pgBauteilChange(QObject*)
{
    // Only the supplier sub-page needs preparation when it is shown; it offers the component's
    // stock entries in a list.
    if (pgBauteil->currentWidget() != tabBAdr)
        return;
    uErrMessages::Enter(QStringLiteral("pgBauteilChange"));
    // The list names saved stock entries: one being edited is saved first. When it cannot be (a number
    // still invalid), the user stays on the stock sub-page with the input to correct.
    try {
        FqBLager.checkBrowseMode();
    } catch (...) {
        // This changes the current tab and so calls the handler again; that inner call returns at
        // its first check, as the stock sub-page is now current. The exception then goes on to the
        // caller, so the list is not filled.
        pgBauteil->setCurrentWidget(tabBLager);
        throw;
    }
    // Filled only after the stock entry has been saved, so the list includes it. The supplier
    // page's data-change handler is then called directly, with no field, since changing the tab
    // changes no data.
    tabBAdr->FillcboLagerCase();
    tabBAdr->dsBAdrDataChange(&FData.dsBAdr, nullptr);
    uErrMessages::Leave();
}

// Asked first, then checked: a component another workstation changed meanwhile is the user's question before
// anything of it goes.
void ComponentPage::qBauteilBeforeDelete(db::Dataset& DataSet)
{
    uErrMessages::Enter(QStringLiteral("qBauteilBeforeDelete"));
    // The question gets key, name and picture number of the component, the same key and Foto_ID by
    // which deleteDependantsOf later picks the rows to remove. The check for changes follows only
    // if this call returns normally.
    FButtons.qryBeforeDelete(DataSet,
                             componentDeleteQuestion(DataSet.connection(), DataSet.fieldByName(KeyField).asInteger(),
                                                     DataSet.fieldByName(QStringLiteral("Bezeichnung")).asString(),
                                                     DataSet.fieldByName(QStringLiteral("Foto_ID")).asInteger()));
    DataSet.requireUnchanged();
    uErrMessages::Leave();
}

} // namespace editing
