#include "recordkit/WriteConflicts.h"

#include "db/Dataset.h"
#include "db/FieldValue.h"
#include "db/WriteConflict.h"
#include "ui/Dialogs.h"

namespace recordkit {

namespace {

QString shown(const QVariant& value, db::FieldKind kind)
{
    if (kind == db::FieldKind::Blob)
        return value.isNull() ? QString() : QStringLiteral("(%1 Bytes)").arg(value.toByteArray().size());
    return db::FieldValue::toText(value, kind);
}

ui::VersionComparison comparisonOf(const db::WriteConflict& conflict)
{
    const bool deleting = conflict.operation() == db::WriteConflict::Operation::Delete;
    ui::VersionComparison comparison;
    comparison.caption = deleting ? QStringLiteral("Löschen") : QStringLiteral("Speichern");
    comparison.text = conflict.message() +
                      (deleting ? QStringLiteral(" Der Datensatz wurde nicht gelöscht.")
                                : QStringLiteral(" Ihre Eingabe ist noch nicht gespeichert.")) +
                      QStringLiteral(" Unten stehen beide Versionen nebeneinander.");
    comparison.keepButton = deleting ? QStringLiteral("Nicht löschen") : QStringLiteral("Weiter bearbeiten");
    comparison.takeButton = QStringLiteral("Andere Version übernehmen");
    comparison.writeButton = deleting ? QStringLiteral("Trotzdem löschen") : QStringLiteral("Meine Version speichern");
    const db::Dataset& dataset = conflict.dataset();
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const db::Field& field = dataset.field(i);
        comparison.fields << field.displayLabel();
        comparison.mine << shown(field.value(), field.kind());
        if (!conflict.rowDeleted())
            comparison.theirs << shown(conflict.theirs()[std::size_t(i)], field.kind());
    }
    return comparison;
}

} // namespace

void resolveWriteConflict(const db::WriteConflict& conflict)
{
    db::Dataset& dataset = conflict.dataset();
    switch (ui::Dialogs::chooseVersion(comparisonOf(conflict))) {
    case ui::VersionChoice::Keep:
        return;
    case ui::VersionChoice::TakeTheirs:
        dataset.refreshRecord();
        return;
    case ui::VersionChoice::WriteMine:
        if (conflict.operation() == db::WriteConflict::Operation::Delete)
            dataset.deleteOverwriting();
        else
            dataset.postOverwriting();
        return;
    }
}

} // namespace recordkit
