#pragma once

// Records what a dataset tells its handlers and data source, as one list of names in the order it
// happened: "beforeOpen", "Opened", "afterOpen", "FieldChanged:Bezeichnung", "dataChange", ...

#include "db/DataSource.h"
#include "db/Dataset.h"

#include <QStringList>

namespace testsupport {

class DatasetRecorder
{
public:
    explicit DatasetRecorder(db::Dataset& dataset);

    QStringList events;  // handlers and data events
    int dataChanges = 0; // calls of the data source's onDataChange
    db::DataSource source;

    QStringList take(); // the events so far, emptied
};

} // namespace testsupport
