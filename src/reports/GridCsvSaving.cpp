#include "reports/GridCsvSaving.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "reports/DataSetToCsv.h"
#include "reports/PrintButtons.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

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
    for (const QWidget* page = &widget; page; page = page->parentWidget()) {
        const QWidget* stack = page->parentWidget();
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && qobject_cast<const QStackedWidget*>(stack))
            return tabs->tabText(tabs->indexOf(page));
    }
    return widget.objectName();
}

} // namespace

GridCsvSaving::GridCsvSaving(const QString& folder) : FFolder(QDir::cleanPath(folder)) {}

QAction* GridCsvSaving::attach(ui::DBGrid& grid)
{
    auto* action = new QAction(QStringLiteral("Als CSV speichern …"), &grid);
    action->setObjectName(QStringLiteral("mnCsv") + grid.objectName());
    QObject::connect(action, &QAction::triggered, action, ui::guarded(action, [this, &grid] { saveClick(grid); }));
    grid.addAction(action);
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

void GridCsvSaving::saveClick(ui::DBGrid& grid)
{
    db::Dataset* dataset = grid.dataSource() ? grid.dataSource()->dataset() : nullptr;
    if (!dataset || !dataset->active())
        return;
    const QString proposed = QDir(FFolder).filePath(titleFor(grid) + QStringLiteral(".csv"));
    const QString fileName = ui::Dialogs::saveFileName(QStringLiteral("Als CSV speichern"), FFolder, proposed,
                                                       QStringLiteral("CSV-Dateien (*.csv)"));
    if (fileName.isEmpty())
        return;
    FFolder = QFileInfo(fileName).absolutePath();
    DataSetToCsv(*dataset, fileName);
}

QString GridCsvSaving::titleFor(const ui::DBGrid& grid)
{
    const QString button = printButtonOf(grid.objectName());
    return button.isEmpty() ? tabCaption(grid) : PrintButtons::titleFor(button);
}

} // namespace reports
