#pragma once

#include "labels/Label.h"

#include <QList>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace labels {

// The labels of records, read from the database in the order of the keys given; a key without a record is
// skipped and named in `missing` (as its code).
std::vector<Label> boxLabels(db::Connection& DB, const QList<int>& ids, QStringList* missing = nullptr);
std::vector<Label> stockLabels(db::Connection& DB, const QList<int>& ids, QStringList* missing = nullptr);
std::vector<Label> componentLabels(db::Connection& DB, const QList<int>& ids, QStringList* missing = nullptr);

// Keys by name, case ignored, in the order of the names; a name without a record goes into `missing`.
QList<int> boxesNamed(db::Connection& DB, const QStringList& names, QStringList* missing);
QList<int> componentsNamed(db::Connection& DB, const QStringList& names, QStringList* missing);
QList<int> allBoxes(db::Connection& DB); // by name

} // namespace labels
