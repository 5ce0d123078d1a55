/*
 * Finds the tab pages on which each data source is edited and marks their tabs while its dataset
 * is in edit mode. A control belongs to a source when its "dataSource" property carries the
 * source's name; walking up its parents gives a chain of tabs, outermost first. The chains are
 * searched once per source and kept, and both markTabs(), run by dataset events, and pending(),
 * which names the open edits, read them. Controls created after the first search for their source
 * are therefore not found.
 */
#include "app/PendingEdits.h"

#include "db/DataSource.h"
#include "db/Dataset.h"

#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <set>

namespace {

// A round orange mark: visible on every style, and it takes no text from the tab's caption.
QIcon pendingMark()
{
    // Drawn at the first call and then shared. A QPixmap needs the running GUI application, so
    // this must not become a global constant.
    static const QIcon icon = [] {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(0x99, 0x4d, 0x00));
        painter.setBrush(QColor(0xff, 0x8c, 0x00));
        painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        return QIcon(pixmap);
    }();
    return icon;
}

} // namespace

PendingEdits::PendingEdits(QTabWidget& pages, std::vector<db::DataSource*> sources)
    : QObject(&pages), FPages(pages), FSources(std::move(sources))
{
    for (db::DataSource* source : FSources)
        source->subscribe(this, [this](const db::DataEvent& event) {
            // Moving to another record or writing one is not taken as a reason to look at the tabs
            // again.
            if (event.kind != db::DataEvent::Kind::Scrolled && event.kind != db::DataEvent::Kind::UpdateRecord)
                markTabs();
        });
}

PendingEdits::Chain PendingEdits::chainOf(QWidget* control, const QTabWidget& outer)
{
    Chain chain;
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by its parent
    // being that stack and its grandparent the tab widget. The walk goes from the inside out and
    // inserts in front, which puts the outer page first. It ends at `outer`, whose own page has
    // been added by then.
    for (QWidget* page = control; page && page != &outer; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && qobject_cast<QStackedWidget*>(stack))
            chain.insert(chain.begin(), {tabs, page});
    }
    return chain;
}

const std::vector<PendingEdits::Chain>& PendingEdits::chainsOf(db::DataSource* source)
{
    auto found = FChains.find(source);
    if (found != FChains.end())
        return found->second;
    std::vector<Chain> chains;
    for (QWidget* control : FPages.findChildren<QWidget*>())
        if (control->property("dataSource").toString() == source->name()) {
            Chain chain = chainOf(control, FPages);
            // Many controls share a page, and one chain for them is enough. Comparing the pages
            // will do, since a page lies in just one tab widget.
            const bool known = std::any_of(chains.begin(), chains.end(), [&](const Chain& c) {
                return c.size() == chain.size() &&
                       std::equal(c.begin(), c.end(), chain.begin(), [](auto& a, auto& b) { return a.page == b.page; });
            });
            if (!chain.empty() && !known)
                chains.push_back(std::move(chain));
        }
    // An empty result is kept too and not searched again. References into a std::map stay valid
    // when other sources are added later, so callers may hold on to the returned one.
    return FChains[source] = std::move(chains);
}

QString PendingEdits::captionOf(const Chain& chain)
{
    QStringList captions;
    // The mnemonic's & is taken out: "&Bauteil" is named "Bauteil".
    for (const Place& place : chain)
        captions << place.tabs->tabText(place.tabs->indexOf(place.page)).remove(u'&');
    return captions.join(QStringLiteral(" › "));
}

std::vector<PendingEdits::Edit> PendingEdits::pending()
{
    std::vector<Edit> edits;
    for (db::DataSource* source : FSources) {
        db::Dataset* dataset = source->dataset();
        if (!dataset || !dataset->editing())
            continue;
        const std::vector<Chain>& chains = chainsOf(source);
        // The shortest chain names the page the user knows it by (a component's fields, not its grid).
        const auto shortest = std::min_element(chains.begin(), chains.end(),
                                               [](const Chain& a, const Chain& b) { return a.size() < b.size(); });
        // Without a control on any page there is no chain, and the dataset's own name has to do.
        edits.push_back({dataset, shortest != chains.end() ? captionOf(*shortest) : dataset->name()});
    }
    return edits;
}

void PendingEdits::markTabs()
{
    // First collect, then set: several sources can share a tab, and setting it source by source
    // would let an idle one remove the mark of one being edited.
    std::set<std::pair<QTabWidget*, QWidget*>> marked;
    std::set<QTabWidget*> tabWidgets;
    for (db::DataSource* source : FSources)
        for (const Chain& chain : chainsOf(source))
            for (const Place& place : chain) {
                tabWidgets.insert(place.tabs);
                // Each place of the chain is marked, so an edit on a sub-page shows on the outer
                // tab as well.
                if (source->dataset() && source->dataset()->editing())
                    marked.insert({place.tabs, place.page});
            }
    for (QTabWidget* tabs : tabWidgets)
        for (int i = 0; i < tabs->count(); ++i) {
            const bool pendingHere = marked.count({tabs, tabs->widget(i)}) > 0;
            // The icon itself records whether a tab is marked, and equality here means a change:
            // pending without an icon, or an icon without anything pending. Tabs already right are
            // not touched. An icon set on these tabs for another purpose would be removed as a
            // stale mark.
            if (pendingHere == tabs->tabIcon(i).isNull()) {
                tabs->setTabIcon(i, pendingHere ? pendingMark() : QIcon());
                tabs->setTabToolTip(i, pendingHere ? markTip() : QString());
            }
        }
}
