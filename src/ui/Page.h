#pragma once

#include <QString>
#include <set>
#include <utility>
#include <vector>

class QWidget;

namespace db {
class Dataset;
}

namespace ui {

class DBGrid;

// Where a page's datasets come in the connection's opening sequence: first the lists that other pages pick from,
// then the type tree, then the records that refer to them all.
enum class Opening
{
    Never, // the page opens its datasets itself, or has none
    Addresses,
    Packages,
    Boxes,
    TypeTree,
    Components,
    Orders,
};

// A page of the main window's page control, as the window sees it: the window talks to its pages through this
// and nothing else, so that a page added to the window's one list of pages gets F5, the connection's opening
// and renewal, the record buttons' datasets and the recovery after an exception without another line.
class Page
{
public:
    // Container name (a button panel or a tab page) -> the dataset the record buttons inside it act on.
    using RecordContainers = std::vector<std::pair<QString, db::Dataset*>>;

    virtual ~Page() = default;

    // The page itself, as the page control holds it, and the caption of its tab.
    virtual QWidget* widget() = 0;
    virtual QString caption() const = 0;

    // What F5 and the look at other workstations' writes read anew (none: the page has no F5).
    virtual std::vector<db::Dataset*> shownDatasets() { return {}; }
    // Every dataset the page's controls are bound to: the shown ones and those read by their owner, such as a
    // picture's. Their controls are enabled again after an exception.
    virtual std::vector<db::Dataset*> datasets() { return shownDatasets(); }
    virtual RecordContainers recordContainers() { return {}; }
    // The grids whose rows are components or belong to the current one: painted by the component painter.
    virtual std::vector<DBGrid*> componentGrids() { return {}; }

    // The connection opened: what the page opens then, and when. After all pages opened theirs, connected() runs.
    virtual Opening opening() const { return Opening::Never; }
    virtual void openAtConnect() {}
    virtual void connected() {}
    // The server's link is new after a loss: what a move closed meanwhile is read again.
    virtual void linkRenewed() {}
    // Reads one of its shown datasets anew; false while it is being edited (read once the edit is over).
    virtual bool refresh(db::Dataset& dataset);
    // After these tables were read anew (empty: all): the pick lists the page fills by hand follow them.
    virtual void refillPickLists(const std::set<QString>& /*tables*/) {}
    // Start-up forgets the record keys the page's data-change handlers remember.
    virtual void resetRememberedKeys() {}

    // A record of the page is being edited or inserted and not yet saved.
    bool hasPendingEdit();
};

} // namespace ui
