/*
 * Turns a table of FieldSpec rows into dataset fields, copying each row's settings onto the field
 * it adds.
 */
#include "recordkit/FieldSpec.h"

#include "db/Dataset.h"

namespace recordkit {

void declareFields(db::Dataset& dataset, std::initializer_list<FieldSpec> specs)
{
    // A second call therefore changes nothing, not even labels or widths.
    if (dataset.fieldCount() > 0)
        return;
    for (const FieldSpec& spec : specs) {
        db::Field& field = dataset.addField(QString::fromUtf8(spec.name), spec.kind, spec.size);
        field.setDisplayLabel(QString::fromUtf8(spec.label));
        field.displayWidth = spec.width;
        field.visible = spec.visible;
        field.alignment = spec.alignment;
        field.readOnly = spec.readOnly;
    }
}

} // namespace recordkit
