#include "editing/StockSubPage.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "editing/ComponentFields.h"
#include "recordkit/DetachHandlers.h"
#include "recordkit/PageLayout.h"
#include "recordkit/RecordActions.h"
#include "recordkit/RecordPanel.h"
#include "stock/StockChange.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace editing {

StockSubPage::StockSubPage(db::Dataset& qBauteil, db::DataSource& dsBLager, db::Dataset& qRCase,
                           recordkit::RecordActions& buttons, QWidget* parent)
    : QWidget(parent), FqBauteil(qBauteil), FqBLager(*dsBLager.dataset()), FqRCase(qRCase)
{
    setObjectName(QStringLiteral("tabBLager"));
    declareBLagerFields(FqBLager);
    installHandlers();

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

StockSubPage::~StockSubPage()
{
    recordkit::detachHandlers(FqBLager);
}

QWidget* StockSubPage::createFields(db::DataSource& dsBLager)
{
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("panBLagerFelder"));
    auto* grid = recordkit::fieldGrid(fields);

    bblkbKiste = recordkit::lookupCombo(QStringLiteral("bblkbKiste"), dsBLager, QStringLiteral("Kiste_ID"), fields);
    bblkbCase = recordkit::lookupCombo(QStringLiteral("bblkbCase"), dsBLager, QStringLiteral("Case_ID"), fields);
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

    grid->addWidget(DBMemo4, 4, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return fields;
}

void StockSubPage::installHandlers()
{
    FqBLager.afterOpen = [this](db::Dataset& d) { qBLagerAfterOpen(d); };
    FqBLager.onNewRecord = [this](db::Dataset& d) { qBLagerNewRecord(d); };
    stock::bindStockEntries(FqBLager);
}

void StockSubPage::qBLagerAfterOpen(db::Dataset& DataSet)
{
    stock::ensureLedger(DataSet.connection()); // before an edit's transaction: MySQL commits on CREATE TABLE
}

void StockSubPage::qBLagerNewRecord(db::Dataset& DataSet)
{
    uErrMessages::Enter(QStringLiteral("qBLagerNewRecord"));
    DataSet.fieldByName(QStringLiteral("Bauteil_ID"))
        .setAsInteger(FqBauteil.fieldByName(QStringLiteral("ID")).asInteger());
    DataSet.fieldByName(QStringLiteral("SMD")).setAsInteger(0);
    uErrMessages::Leave();
}

// The package decides whether the stock entry is SMD; the package picture beside it stays as it was.
void StockSubPage::bblkbCaseCloseUp(QObject*)
{
    if (!FqBLager.editing())
        return;
    uErrMessages::Enter(QStringLiteral("bblkbCaseCloseUp"));
    if (FqRCase.locate(QStringLiteral("Bezeichnung"), bblkbCase->selectedText()))
        FqBLager.fieldByName(QStringLiteral("SMD"))
            .setAsInteger(FqRCase.fieldByName(QStringLiteral("SMD")).asInteger());
    uErrMessages::Leave();
}

} // namespace editing
