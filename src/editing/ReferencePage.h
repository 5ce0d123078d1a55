#pragma once

#include "recordkit/RecordPanel.h"
#include "ui/Page.h"

#include <QWidget>

class QGridLayout;
class QLabel;

namespace db {
class Dataset;
class DataSource;
} // namespace db

namespace ui {
class DBEdit;
class DBGrid;
} // namespace ui

namespace recordkit {
class RecordActions;
} // namespace recordkit

namespace editing {

// What the address, package and box pages share: the record button row, the dataset events that switch it,
// and the lookup dataset (qRAdr, qRCase, qRKiste) that follows the page's dataset, so that pick lists and
// display texts elsewhere show every change at once.
class ReferencePage : public QWidget, public ui::Page
{
    Q_OBJECT
public:
    ~ReferencePage() override;

    QWidget* widget() override { return this; }
    std::vector<db::Dataset*> shownDatasets() override { return {&FQuery}; }
    RecordContainers recordContainers() override;
    void openAtConnect() override;

    recordkit::RecordPanel* panel() const { return FPanel; }

    // The after-event handlers of the page's dataset, which keep the lookup dataset in step (the record buttons
    // follow the dataset by themselves); after-open and after-post enter the trace under the dataset's name
    // ("qCaseAfterOpen", "qCaseAfterPost"), after-close uses no trace.
    void AfterOpen(db::Dataset& DataSet);
    void AfterClose(db::Dataset& DataSet);
    void AfterPost(db::Dataset& DataSet); // also after cancel and after delete

protected:
    ReferencePage(const QString& tabName, const QString& panelName,
                  const recordkit::RecordPanel::ButtonNames& buttonNames, db::DataSource& source, db::Dataset& lookup,
                  recordkit::RecordActions& buttons, QWidget* parent);

    // A caption and a data-bound edit of the page's data source in a form row; names after the field
    // ("lblCaseBezeichnung", "edCaseBezeichnung").
    ui::DBEdit* addEdit(QGridLayout& form, int row, int column, const QString& caption, const QString& fieldName);
    QLabel* addCaption(QGridLayout& form, int row, int column, const QString& caption, const QString& fieldName);
    ui::DBEdit* createEdit(const QString& fieldName);
    ui::DBGrid* createGrid(const QString& name);
    QString controlName(const QString& prefix, const QString& fieldName) const;

    db::Dataset& FQuery;
    db::DataSource& FSource;
    db::Dataset& FLookup;
    recordkit::RecordActions& FButtons;
    recordkit::RecordPanel* FPanel;
};

} // namespace editing
