/*
 * Sets the dataset's callbacks and those of its fields to null one by one.
 */
#include "recordkit/DetachHandlers.h"

#include "db/Dataset.h"

namespace recordkit {

void detachHandlers(db::Dataset& dataset)
{
    // The list is kept by hand: an event that is not named here keeps its handler.
    for (db::Dataset::Event* event :
         {&dataset.beforeOpen, &dataset.afterOpen, &dataset.beforeClose, &dataset.afterClose, &dataset.beforeInsert,
          &dataset.afterInsert, &dataset.beforeEdit, &dataset.afterEdit, &dataset.beforePost, &dataset.afterPost,
          &dataset.beforeCancel, &dataset.afterCancel, &dataset.beforeDelete, &dataset.afterDelete,
          &dataset.onNewRecord, &dataset.deleteDependants, &dataset.writeDependants})
        *event = nullptr;
    dataset.holdRefresh = nullptr;
    // Text handlers sit on the fields, so clearing the dataset's own events does not reach them.
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        dataset.field(i).onGetText = nullptr;
        dataset.field(i).onSetText = nullptr;
    }
}

} // namespace recordkit
