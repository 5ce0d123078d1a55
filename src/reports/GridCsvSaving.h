#pragma once

#include <QString>

namespace db {
class Dataset;
}
namespace ui {
class DBGrid;
} // namespace ui

namespace reports {

// The commands "Als CSV speichern …" and "Als Tabellendokument speichern" in the context menu of every data
// grid: a save dialog proposes the page's print title as the file name, in the folder last saved to, and the
// grid's records go there as CSV or as a spreadsheet (.xlsx). The grid stays on its record; a failure goes to
// the application's exception event.
class GridCsvSaving
{
public:
    struct Format
    {
        const char* command;      // the menu's text
        const char* caption;      // the save dialog's
        const char* actionPrefix; // the action's object name: this and the grid's name
        const char* suffix;
        const char* filter;
        void (*write)(db::Dataset& dataset, const QString& title, const QString& fileName);
    };
    static const Format Csv;
    static const Format Xlsx;

    // `folder`: where the first save dialog opens.
    explicit GridCsvSaving(const QString& folder);

    // Adds both commands to the grid's context menu.
    void attach(ui::DBGrid& grid);
    void saveClick(ui::DBGrid& grid, const Format& format);

    // The page's print title; for a page without a print-out of its own, the caption of its tab.
    static QString titleFor(const ui::DBGrid& grid);

private:
    QString FFolder;
};

} // namespace reports
