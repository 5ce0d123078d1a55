/*
 * Puts the save commands into a grid's context menu and carries them out. Each command is
 * described by a constant Format, so both share one path: attach makes an action per format, and
 * its click asks for a file name, remembers the folder and calls the format's write function. The
 * remembered folder is shared by all grids attached to the same object.
 */
#include "reports/GridCsvSaving.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "reports/DataSetToCsv.h"
#include "reports/DataSetToXlsx.h"
#include "reports/PrintButtons.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/StatusFeedback.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTabWidget>

namespace reports {

namespace {

// The grids whose page has a print button with a title of its own.
QString printButtonOf(const QString& gridName)
{
    static const std::pair<const char*, const char*> buttons[] = {
        {"grdBauteil", "spBPrint"}, {"grdBLager", "spBPrint1"}, {"grdBLager1", "spBPrint2"},
        {"grdCase", "spCPrint"},    {"grdKiste", "spKPrint"},   {"grdAddr", "spAPrint"},
    };
    for (const auto& [grid, button] : buttons)
        if (gridName == QLatin1String(grid))
            return QLatin1String(button);
    return {};
}

// The caption of the innermost tab the widget sits on.
QString tabCaption(const QWidget& widget)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by a stack as
    // its parent and a tab widget as its grandparent. Walking upwards, the first match is the
    // innermost tab; "&Lager" gives "Lager". Without a tab the object name serves.
    for (const QWidget* page = &widget; page; page = page->parentWidget()) {
        const QWidget* stack = page->parentWidget();
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && qobject_cast<const QStackedWidget*>(stack))
            return tabs->tabText(tabs->indexOf(page)).remove(u'&'); // without its mnemonic
    }
    return widget.objectName();
}

} // namespace

GridCsvSaving::GridCsvSaving(const QString& folder) : FFolder(QDir::cleanPath(folder)) {}

// The CSV export takes no title, so a lambda without captures adapts it to the common function
// pointer.
const GridCsvSaving::Format GridCsvSaving::Csv = {
    "Als CSV speichern …",
    "Als CSV speichern",
    "mnCsv",
    ".csv",
    "CSV-Dateien (*.csv)",
    [](db::Dataset& dataset, const QString&, const QString& fileName) { DataSetToCsv(dataset, fileName); }};
const GridCsvSaving::Format GridCsvSaving::Xlsx = {"Als Tabellendokument speichern",
                                                   "Als Tabellendokument speichern",
                                                   "mnXlsx",
                                                   ".xlsx",
                                                   "Tabellendokumente (*.xlsx)",
                                                   DataSetToXlsx};

void GridCsvSaving::attach(ui::DBGrid& grid)
{
    for (const Format* format : {&Csv, &Xlsx}) {
        auto* action = new QAction(QString::fromUtf8(format->command), &grid);
        action->setObjectName(QLatin1String(format->actionPrefix) + grid.objectName());
        // The action belongs to the grid and is the connection's context, so the captured grid
        // reference is not used after the grid is gone. This object is captured by pointer and
        // must outlive the attached grids; the format points to a static constant.
        QObject::connect(action, &QAction::triggered, action,
                         ui::guarded(action, [this, &grid, format] { saveClick(grid, *format); }));
        grid.addAction(action);
    }
    // With this policy Qt builds the context menu from the widget's own actions.
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void GridCsvSaving::saveClick(ui::DBGrid& grid, const Format& format)
{
    db::Dataset* dataset = grid.dataSource() ? grid.dataSource()->dataset() : nullptr;
    if (!dataset || !dataset->active())
        return;
    const QString title = titleFor(grid);
    const QString proposed = QDir(FFolder).filePath(title + QLatin1String(format.suffix));
    const QString fileName = ui::Dialogs::saveFileName(QString::fromUtf8(format.caption), FFolder, proposed,
                                                       QString::fromUtf8(format.filter));
    if (fileName.isEmpty())
        return;
    // Remembered before writing, so the next dialog opens here even when the export throws. The
    // success message below is then skipped.
    FFolder = QFileInfo(fileName).absolutePath();
    format.write(*dataset, title, fileName);
    ui::StatusFeedback::show(QStringLiteral("Gespeichert: ") + QDir::toNativeSeparators(fileName));
}

QString GridCsvSaving::titleFor(const ui::DBGrid& grid)
{
    const QString button = printButtonOf(grid.objectName());
    return button.isEmpty() ? tabCaption(grid) : PrintButtons::titleFor(button);
}

} // namespace reports
