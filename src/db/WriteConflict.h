#pragma once

#include "db/Error.h"

#include <QVariant>
#include <vector>

namespace db {

class Dataset;

// A save or delete that found the row no longer as this program read it: another workstation changed or deleted
// it meanwhile. Nothing was written; the dataset keeps the user's input (still in edit state after a save).
class WriteConflict : public Error
{
public:
    enum class Operation
    {
        Save,
        Delete
    };

    // theirs: the row as the database holds it now, one value per field of the dataset; empty when it is gone.
    WriteConflict(Dataset& dataset, Operation operation, std::vector<QVariant> theirs)
        : Error(theirs.empty() ? QStringLiteral("Ein anderer Arbeitsplatz hat den Datensatz inzwischen gelöscht.")
                               : QStringLiteral("Ein anderer Arbeitsplatz hat den Datensatz inzwischen geändert.")),
          FDataset(&dataset), FOperation(operation), FTheirs(std::move(theirs))
    {}

    Dataset& dataset() const { return *FDataset; }
    Operation operation() const { return FOperation; }
    bool rowDeleted() const { return FTheirs.empty(); }
    const std::vector<QVariant>& theirs() const { return FTheirs; }

private:
    Dataset* FDataset;
    Operation FOperation;
    std::vector<QVariant> FTheirs;
};

} // namespace db
