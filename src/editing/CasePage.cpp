/*
 * Builds the page for packages and keeps the picture dataset in step with the package shown. The
 * constructor lays out fields, memo, picture place and grid, then sets its handlers on the package
 * dataset and its data source. A move to another package runs dsCaseDataChange, which reads the
 * one picture that Foto_ID names; LastCaseID keeps changes within the same package from repeating
 * that query. A delete passes the question and the check in qCaseBeforeDelete, while
 * deleteDependants removes the picture row.
 */
#include "editing/CasePage.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "editing/ReferenceFields.h"
#include "recordkit/PageLayout.h"
#include "recordkit/RecordActions.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBMemo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace editing {

namespace {

// The package's picture: goes with the package or not at all.
void deletePictureOf(db::Dataset& DataSet)
{
    // A Foto_ID of 0 or less means that the package has no picture, so there is nothing to delete.
    const int fotoId = DataSet.fieldByName(QStringLiteral("Foto_ID")).asInteger();
    if (fotoId <= 0)
        return;
    // A dataset of its own runs the statement on the package's connection, so the package dataset
    // keeps its own query and current record.
    db::Dataset query(DataSet.connection(), QStringLiteral("qFotoDelete"));
    query.setSql(QStringLiteral("DELETE FROM foto WHERE ID=") + QString::number(fotoId));
    query.execSQL();
}

} // namespace

CasePage::CasePage(db::DataSource& dsCase, db::Dataset& qRCase, db::Dataset& qFoto1, recordkit::RecordActions& buttons,
                   QWidget* parent)
    : ReferencePage(QStringLiteral("tabCase"), QStringLiteral("panTopCase"),
                    {QStringLiteral("spCNew"), QStringLiteral("spCCopy"), QStringLiteral("spCSave"),
                     QStringLiteral("spCAbort"), QStringLiteral("spCDelete"), QStringLiteral("spCPrint")},
                    dsCase, qRCase, buttons, parent),
      FqFoto1(qFoto1)
{
    declareCaseFields(FQuery);
    auto* left = new QVBoxLayout;
    left->addWidget(FPanel);
    left->addWidget(createFields());
    DBMemo2 = new ui::DBMemo(this);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->setDataSource(&dsCase);
    DBMemo2->setDataField(QStringLiteral("Text"));
    left->addWidget(DBMemo2, 1);

    auto* top = new QHBoxLayout;
    // Fields and picture share the width 5 to 3: 800 pixels give about 500 and 300. The picture's
    // column does not shrink below the 294 pixels set in createPicture.
    top->addLayout(left, 5);
    top->addWidget(createPicture(), 3);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    grdCase = createGrid(QStringLiteral("grdCase"));
    page->addWidget(grdCase, 1);

    FQuery.onNewRecord = [this](db::Dataset& d) { qCaseNewRecord(d); };
    FQuery.beforeDelete = [this](db::Dataset& d) { qCaseBeforeDelete(d); };
    // The handlers are set after the widgets exist. This one captures nothing and works only on
    // the dataset it is handed.
    FQuery.deleteDependants = [](db::Dataset& d) { deletePictureOf(d); };
    buttons.stampOnPost(qFoto1);
    dsCase.onDataChange = [this](db::DataSource& source, db::Field* field) { dsCaseDataChange(source, field); };
}

QWidget* CasePage::createFields()
{
    auto* fields = new QWidget(this);
    auto* form = new QGridLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    addEdit(*form, 0, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"));
    addEdit(*form, 1, 0, QStringLiteral("Pins"), QStringLiteral("Pins"));

    DBCheckBox2 = new ui::DBCheckBox(QStringLiteral("SMD"), this);
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
    DBCheckBox2->setDataSource(&FSource);
    DBCheckBox2->setDataField(QStringLiteral("SMD"));
    form->addWidget(DBCheckBox2, 0, 3);

    // The unit "mm" stands beside the edit as a label, so it is not part of the value stored in
    // "Raster".
    auto* pitch = new QHBoxLayout;
    ui::DBEdit* raster = createEdit(QStringLiteral("Raster"));
    pitch->addWidget(raster);
    auto* unit = new QLabel(QStringLiteral("mm"), this);
    unit->setObjectName(QStringLiteral("lblCaseRasterUnit"));
    pitch->addWidget(unit);
    addCaption(*form, 1, 2, QStringLiteral("Raster"), QStringLiteral("Raster"))->setBuddy(raster);
    form->addLayout(pitch, 1, 3);
    form->setColumnStretch(1, 2);
    form->setColumnStretch(3, 1);
    return fields;
}

// The picture's place; showing and changing the picture are the pictures' own work. The picture is placed by
// the fit rule below the button, not by the layout.
QWidget* CasePage::createPicture()
{
    Panel15 = new QWidget(this);
    Panel15->setObjectName(QStringLiteral("Panel15"));
    Panel15->setMinimumSize(294, 126);
    auto* column = new QVBoxLayout(Panel15);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    btnCaseBild = new QPushButton(QStringLiteral("Bild"), Panel15);
    btnCaseBild->setObjectName(QStringLiteral("btnCaseBild"));
    btnCaseBild->setFixedHeight(18);
    column->addWidget(btnCaseBild);
    // The stretch keeps the button at the top edge; the picture label below it is a child of the
    // panel but not in the layout.
    column->addStretch(1);
    imgCase = recordkit::pictureLabel(QStringLiteral("imgCase"), Panel15);
    return Panel15;
}

void CasePage::qCaseNewRecord(db::Dataset& DataSet)
{
    // A new package starts with SMD at 0 instead of no value.
    DataSet.fieldByName(QStringLiteral("SMD")).setAsInteger(0);
}

// Asked first, then checked: a package another workstation changed meanwhile is the user's question before
// anything of it goes.
void CasePage::qCaseBeforeDelete(db::Dataset& DataSet)
{
    uErrMessages::Enter(QStringLiteral("qCaseBeforeDelete"));
    FButtons.qryBeforeDelete(DataSet);
    DataSet.requireUnchanged();
    uErrMessages::Leave();
}

void CasePage::dsCaseDataChange(db::DataSource&, db::Field*)
{
    const int id = FQuery.fieldByName(QStringLiteral("ID")).asInteger();
    // Typing in a field also reports a data change. As long as the ID stays the same, the picture
    // already read is kept.
    if (id == LastCaseID)
        return;
    LastCaseID = id;
    uErrMessages::Enter(QStringLiteral("dsCaseDataChange"));
    // The dataset is closed before its statement is replaced and opened again.
    if (FqFoto1.active())
        FqFoto1.close();
    // A Foto_ID of 42 gives "SELECT * FROM foto WHERE ID=42". A value of 0, meaning no picture, is
    // queried the same way, so the picture dataset is opened in either case.
    FqFoto1.setSql(QStringLiteral("SELECT * FROM foto WHERE ID=") +
                   QString::number(FQuery.fieldByName(QStringLiteral("Foto_ID")).asInteger()));
    FqFoto1.open();
    uErrMessages::Leave();
}

} // namespace editing
