/*
 * Lets the user settle a write conflict. comparisonOf turns the conflict into the texts, button
 * captions and field lists of a dialog, with the wording chosen by whether a save or a delete was
 * refused. resolveWriteConflict shows it and passes the choice on to the conflict's dataset, which
 * does the reading or writing.
 */
#include "recordkit/WriteConflicts.h"

#include "db/Dataset.h"
#include "db/WriteConflict.h"
#include "ui/Dialogs.h"

namespace recordkit {

namespace {

// As the page shows it: a type's path for its key, "Ja" for 1.
QString shown(const db::Field& field, const QVariant& value)
{
    // Binary content cannot be compared by eye, so its size stands for it: 2048 bytes read "(2048
    // Bytes)", and null stays empty.
    if (field.kind() == db::FieldKind::Blob)
        return value.isNull() ? QString() : QStringLiteral("(%1 Bytes)").arg(value.toByteArray().size());
    return field.displayTextOf(value);
}

// The fields the user fills in first, then the record's key and change date, which tell the versions apart least.
std::vector<int> shownOrder(const db::Dataset& dataset)
{
    // Holds field positions, not fields, and keeps the dataset's order within both groups: ID,
    // Name, AendDatum, Preis at 0 to 3 come out as 1, 3, 0, 2.
    std::vector<int> first, last;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const QString name = dataset.field(i).name();
        const bool keyOrDate = name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 ||
                               name.compare(QLatin1String("AendDatum"), Qt::CaseInsensitive) == 0;
        (keyOrDate ? last : first).push_back(i);
    }
    first.insert(first.end(), last.begin(), last.end());
    return first;
}

ui::VersionComparison comparisonOf(const db::WriteConflict& conflict)
{
    const bool deleting = conflict.operation() == db::WriteConflict::Operation::Delete;
    ui::VersionComparison comparison;
    comparison.caption = deleting ? QStringLiteral("Löschen") : QStringLiteral("Speichern");
    comparison.text = conflict.message() +
                      (deleting ? QStringLiteral(" Der Datensatz wurde nicht gelöscht.")
                                : QStringLiteral(" Ihre Eingabe ist noch nicht gespeichert.")) +
                      QStringLiteral(" Unten stehen beide Versionen nebeneinander.") +
                      (deleting ? QString()
                                : QStringLiteral(" „Meine Version speichern“ schreibt nur die Felder, die Sie geändert "
                                                 "haben; in allen anderen bleibt die andere Version."));
    comparison.keepButton = deleting ? QStringLiteral("Nicht löschen") : QStringLiteral("Weiter bearbeiten");
    comparison.takeButton = QStringLiteral("Andere Version übernehmen");
    comparison.writeButton = deleting ? QStringLiteral("Trotzdem löschen") : QStringLiteral("Meine Version speichern");
    const db::Dataset& dataset = conflict.dataset();
    // The lists are filled in step, so one index means the same field in each of them. The index i
    // stays the dataset's own position, which is also how theirs() is addressed.
    for (const int i : shownOrder(dataset)) {
        const db::Field& field = dataset.field(i);
        comparison.fields << field.displayLabel();
        comparison.mine << shown(field, field.value());
        // A deleted row has no values to show, so this list then stays empty instead of matching
        // the others in length.
        if (!conflict.rowDeleted())
            comparison.theirs << shown(field, conflict.theirs()[std::size_t(i)]);
    }
    return comparison;
}

} // namespace

void resolveWriteConflict(const db::WriteConflict& conflict)
{
    db::Dataset& dataset = conflict.dataset();
    switch (ui::Dialogs::chooseVersion(comparisonOf(conflict))) {
    // Leaves the dataset untouched, so input that was not saved is still there to be edited.
    case ui::VersionChoice::Keep:
        return;
    case ui::VersionChoice::TakeTheirs:
        dataset.refreshRecord();
        return;
    case ui::VersionChoice::WriteMine:
        // The same button stands for both operations, so the conflict has to tell which one to
        // repeat.
        if (conflict.operation() == db::WriteConflict::Operation::Delete)
            dataset.deleteOverwriting();
        else
            dataset.postOverwriting();
        return;
    }
}

} // namespace recordkit
