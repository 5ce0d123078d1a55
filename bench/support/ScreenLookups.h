#pragma once

#include "db/Connection.h"
#include "db/Dataset.h"

#include <QHash>
#include <QString>
#include <functional>

namespace bench {

// The rows of a grid screen that the lookup benchmarks visit: `screens` screens of `rowsOnScreen` rows, spread
// evenly over the dataset. `visit` is called with the dataset positioned on each row.
void forEachScreenRow(db::Dataset& rows, int screens, int rowsOnScreen, const std::function<void()>& visit);

// The point queries that the type text of a component with `typeKey` runs, one per level of its type path,
// as SQL text with the key written in. Parents are read once from `DB`.
class TypePathQueries
{
public:
    explicit TypePathQueries(db::Connection& DB);
    QString forKey(int typeKey) const;

private:
    QHash<int, int> FParent;
};

// The five names an order row shows (component, stock entry, supplier entry, two suppliers), one point query
// each: asked as the grid asks them, or written as SQL text with the keys written in.
void askOrderNames(db::Dataset& qBestell);
QString orderNameQueries(db::Dataset& qBestell);

} // namespace bench
