#pragma once

#include <QString>

class QAction;

namespace ui {
class DBGrid;
}

namespace reports {

// The command "Als CSV speichern …" in the context menu of every data grid: a save dialog proposes the page's
// print title as the file name, in the folder last saved to, and the grid's records go there as CSV. The
// grid stays on its record; a failure goes to the application's exception event.
class GridCsvSaving
{
public:
    // `folder`: where the first save dialog opens.
    explicit GridCsvSaving(const QString& folder);

    // Adds the command to the grid's context menu; returns it.
    QAction* attach(ui::DBGrid& grid);
    void saveClick(ui::DBGrid& grid);

    // The page's print title; for a page without a print-out of its own, the caption of its tab.
    static QString titleFor(const ui::DBGrid& grid);

private:
    QString FFolder;
};

} // namespace reports
