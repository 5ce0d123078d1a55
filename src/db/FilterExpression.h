#pragma once

#include <QString>

namespace db {

class Dataset;

// A filter "Field=value": rows whose field text equals the value pass. The value may be quoted with
// single quotes. An empty value lets no row pass.
struct FilterExpression
{
    int fieldIndex = -1;
    QString value;

    // Throws db::Error for an expression it cannot read or a field the dataset does not have.
    static FilterExpression parse(const QString& expression, const Dataset& dataset);
};

} // namespace db
