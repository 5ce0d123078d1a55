#pragma once

#include "db/Field.h"

#include <initializer_list>

namespace db {
class Dataset;
}

namespace recordkit {

// One declared field of a page's dataset: what its grid column and edit fields show.
struct FieldSpec
{
    const char* name;
    db::FieldKind kind;
    int size;          // characters of a text field
    const char* label; // empty: the field's name
    int width;
    bool visible;
    db::Alignment alignment = db::Alignment::Left;
    bool readOnly = false;
};

// Declares the fields in order; a dataset that has fields already keeps them.
void declareFields(db::Dataset& dataset, std::initializer_list<FieldSpec> specs);

} // namespace recordkit
