/*
 * Common base of the pages that edit one dataset: ties the dataset's events, the record button
 * panel and a second, lookup dataset together, and builds named, data-bound controls for the
 * derived pages. Opening the page's dataset opens the lookup, closing it closes the lookup, and a
 * post, cancel or delete makes the lookup read its rows again. The page holds both datasets and
 * the data source by reference only, so the handlers set in the constructor are taken off in the
 * destructor.
 */
#include "editing/ReferencePage.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "recordkit/DetachHandlers.h"
#include "recordkit/RecordActions.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"

#include <QGridLayout>
#include <QLabel>

namespace editing {

// The page's dataset is taken from the data source, so `source` must already have its dataset when
// a page is constructed; the reference cannot be pointed elsewhere later.
ReferencePage::ReferencePage(const QString& tabName, const QString& panelName,
                             const recordkit::RecordPanel::ButtonNames& buttonNames, db::DataSource& source,
                             db::Dataset& lookup, recordkit::RecordActions& buttons, QWidget* parent)
    : QWidget(parent), FQuery(*source.dataset()), FSource(source), FLookup(lookup), FButtons(buttons),
      FPanel(new recordkit::RecordPanel(panelName, buttonNames, source, this))
{
    setObjectName(tabName);
    buttons.connectPanel(*FPanel);
    FQuery.afterOpen = [this](db::Dataset& d) { AfterOpen(d); };
    FQuery.afterClose = [this](db::Dataset& d) { AfterClose(d); };
    FQuery.afterPost = FQuery.afterCancel = FQuery.afterDelete = [this](db::Dataset& d) { AfterPost(d); };
    buttons.stampOnPost(FQuery);
    buttons.confirmDelete(FQuery);
}

// The dataset outlives the page: it must not call back into it.
ReferencePage::~ReferencePage()
{
    recordkit::detachHandlers(FQuery);
    FSource.onDataChange = nullptr;
}

ui::Page::RecordContainers ReferencePage::recordContainers()
{
    // The button panel and the page itself stand for the same dataset, each under its own object
    // name.
    return {{FPanel->objectName(), &FQuery}, {objectName(), &FQuery}};
}

void ReferencePage::openAtConnect()
{
    FQuery.open();
}

void ReferencePage::AfterOpen(db::Dataset& DataSet)
{
    uErrMessages::Enter(DataSet.name() + QStringLiteral("AfterOpen"));
    FLookup.open();
    uErrMessages::Leave();
}

void ReferencePage::AfterClose(db::Dataset&)
{
    FLookup.close();
}

void ReferencePage::AfterPost(db::Dataset& DataSet)
{
    uErrMessages::Enter(DataSet.name() + QStringLiteral("AfterPost"));
    // Closed first, so that the open reads the rows again instead of finding the lookup already
    // open.
    FLookup.close();
    FLookup.open();
    uErrMessages::Leave();
}

QString ReferencePage::controlName(const QString& prefix, const QString& fieldName) const
{
    return prefix + FQuery.name().mid(1) + fieldName; // "qCase" -> "edCaseBezeichnung"
}

QLabel* ReferencePage::addCaption(QGridLayout& form, int row, int column, const QString& caption,
                                  const QString& fieldName)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(controlName(QStringLiteral("lbl"), fieldName));
    form.addWidget(label, row, column);
    return label;
}

ui::DBEdit* ReferencePage::createEdit(const QString& fieldName)
{
    auto* edit = new ui::DBEdit(this);
    edit->setObjectName(controlName(QStringLiteral("ed"), fieldName));
    edit->setDataSource(&FSource);
    edit->setDataField(fieldName);
    return edit;
}

ui::DBEdit* ReferencePage::addEdit(QGridLayout& form, int row, int column, const QString& caption,
                                   const QString& fieldName)
{
    // The caption takes `column` and the edit the one after it, so fields side by side need
    // columns two apart: 0 and 2 together fill 0 to 3.
    QLabel* label = addCaption(form, row, column, caption, fieldName);
    ui::DBEdit* edit = createEdit(fieldName);
    label->setBuddy(edit);
    form.addWidget(edit, row, column + 1);
    return edit;
}

ui::DBGrid* ReferencePage::createGrid(const QString& name)
{
    auto* grid = new ui::DBGrid(this);
    grid->setObjectName(name);
    grid->setDataSource(&FSource);
    return grid;
}

} // namespace editing
