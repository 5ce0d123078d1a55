#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QCompleter;
class QStringListModel;

namespace db {
class Connection;
}
namespace ui {
class IntComboBox;
}

namespace orders {

// The order page's choice of a component at any size of the inventory. The list holds the empty item, the first
// components by name (at most `Shown`) and the order's own component, found by its key; so filling it, and moving
// to another order, costs the same with a thousand components as with a million. Typing into it offers the first
// components whose names begin with the text, case ignored, as the database finds them through its name index;
// taking an offer is choosing that component in the list (the list's close-up handler runs).
class ComponentChoice : public QObject
{
public:
    static constexpr int Shown = 50;

    ComponentChoice(ui::IntComboBox& list, db::Connection& DB);

    // The empty item and the first components by name. The list's handler must be detached meanwhile.
    void fill();
    // Makes the component an item unless it is one already; false when no component has that key (or it is 0).
    bool include(int component);

private:
    void offer(const QString& typed);
    void take(const QString& name);
    void showCurrentItem();
    void addExtra(const QString& name, int component);

    ui::IntComboBox& FList;
    db::Connection& FDB;
    QCompleter* FCompleter;
    QStringListModel* FOffered;
    std::vector<int> FOfferedKeys;
    int FExtra = 0; // the component added beside the first ones; replaced by the next one added
};

} // namespace orders
