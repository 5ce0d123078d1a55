#pragma once

#include <QString>
#include <vector>

namespace db {
class Dataset;
class Field;
} // namespace db

namespace reports {

// One file format of an export: its columns are the dataset's visible fields with their display names.
class RecordWriter
{
public:
    virtual ~RecordWriter() = default;
    virtual void begin(const std::vector<const db::Field*>& fields) = 0;
    virtual void addCurrent() = 0; // the dataset's current record
    virtual void finish() = 0;
};

// The columns the page's grid shows, in its order.
std::vector<const db::Field*> visibleFields(const db::Dataset& dataset);

// Hands every record of `dataset` to `writer`, under the trace routine `routine`; nothing for a closed
// dataset, the columns alone for one without records. The dataset comes back to the record it was on and its bound
// controls follow it again, also when writing fails (the error is thrown).
void exportDataset(db::Dataset& dataset, const QString& routine, RecordWriter& writer);

} // namespace reports
