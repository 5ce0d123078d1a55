/*
 * Carries a button click to the dataset it belongs to and runs the record operation there.
 * connectPanel binds the buttons to the click handlers; these ask FindQuery for the dataset, using
 * the container map that the constructor and addContainer fill, and do nothing when it finds none.
 * The type dataset branches off to the typ callbacks for new, copy and delete. Separately,
 * stampOnPost and confirmDelete hang the change date and the delete question on a dataset's own
 * events.
 */
#include "recordkit/RecordActions.h"

#include "core/Abort.h"
#include "core/Clock.h"
#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "recordkit/RecordPanel.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/StatusFeedback.h"

#include <QAbstractButton>
#include <QStringList>

namespace recordkit {

namespace {
// Copying a record must not duplicate its key, its picture (one picture row per owner) or its change date.
bool keptFromCopy(const QString& fieldName)
{
    // The comparison ignores case, so a field named "id" or "foto_id" is left out as well.
    for (const char* name : {"ID", "Foto_ID", "AendDatum"})
        if (fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

RecordActions::RecordActions(Containers containers) : FContainers(std::move(containers)) {}

void RecordActions::addContainer(const QString& name, db::Dataset& dataset)
{
    // A name registered before is pointed to the new dataset. Only the address is kept, so the
    // dataset must outlive its use here.
    FContainers[name] = &dataset;
}

void RecordActions::connectPanel(RecordPanel& panel)
{
    // Print has no entry and stays unconnected here.
    const std::pair<RecordPanel::Button, void (RecordActions::*)(QObject*)> handlers[] = {
        {RecordPanel::New, &RecordActions::spNewClick},       {RecordPanel::Copy, &RecordActions::spCopyClick},
        {RecordPanel::Save, &RecordActions::spSaveClick},     {RecordPanel::Abort, &RecordActions::spAbortClick},
        {RecordPanel::Delete, &RecordActions::spDeleteClick},
    };
    for (const auto& [kind, handler] : handlers) {
        QAbstractButton* button = panel.button(kind);
        // The button is also the connection's context, so the connection ends with it. The lambda
        // holds a bare this, so the RecordActions object must live as long as the buttons can be
        // clicked.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         ui::guarded(button, [this, button, handler](bool) { (this->*handler)(button); }));
    }
}

bool RecordActions::isTypeDataset(const db::Dataset& dataset)
{
    return dataset.name() == QLatin1String("qTyp");
}

db::Dataset* RecordActions::FindQuery(QObject* sender)
{
    uErrMessages::Enter(QStringLiteral("FindQuery"));
    db::Dataset* result = nullptr;
    // Starts at the sender itself and climbs through its parents until a name is registered. For a
    // button in a registered panel on a registered tab page, the panel's dataset wins.
    for (QObject* control = sender; control && !result; control = control->parent()) {
        const auto found = FContainers.find(control->objectName());
        if (found != FContainers.end())
            result = found->second;
    }
    uErrMessages::Leave();
    return result;
}

void RecordActions::spNewClick(QObject* sender)
{
    uErrMessages::Enter(QStringLiteral("spNewClick"));
    db::Dataset* dataset = FindQuery(sender);
    if (!dataset) {
        uErrMessages::Leave();
        return;
    }
    dataset->append();
    if (isTypeDataset(*dataset) && typNew)
        typNew(*dataset);
    uErrMessages::Leave();
}

void RecordActions::spCopyClick(QObject* sender)
{
    db::Dataset* dataset = FindQuery(sender);
    if (!dataset || dataset->isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("spCopyClick"));
    if (isTypeDataset(*dataset)) {
        dataset->append();
        if (typChild)
            typChild(*dataset);
    } else {
        copyRecord(sender, *dataset);
    }
    uErrMessages::Leave();
}

void RecordActions::copyRecord(QObject* sender, db::Dataset& dataset)
{
    // Values travel as text, so an empty field stays empty in the copy.
    QStringList values;
    for (int i = 0; i < dataset.fieldCount(); ++i)
        values << dataset.field(i).asString();
    // The values were read before this, so the copy also holds input that was not yet posted. A
    // post that throws ends the copy here, before a new record is appended.
    if (dataset.editing())
        dataset.post();
    // Finds the same dataset again through the same sender and appends; from here on the fields
    // are those of the new record.
    spNewClick(sender);
    for (int i = 0; i < dataset.fieldCount() && i < values.size(); ++i) {
        db::Field& field = dataset.field(i);
        if (keptFromCopy(field.name()))
            continue;
        // Read-only fields are copied too: the flag is lifted for this one write and then put back
        // as it was.
        const bool readOnly = field.readOnly;
        field.readOnly = false;
        field.setAsString(values[i]);
        field.readOnly = readOnly;
    }
    const auto copied = FAfterCopy.find(&dataset);
    if (copied != FAfterCopy.end())
        copied->second(dataset);
}

void RecordActions::afterCopy(db::Dataset& dataset, std::function<void(db::Dataset&)> handler)
{
    FAfterCopy[&dataset] = std::move(handler);
}

void RecordActions::spSaveClick(QObject* sender)
{
    uErrMessages::Enter(QStringLiteral("spSaveClick"));
    db::Dataset* dataset = FindQuery(sender);
    // The message follows a post that went through: with nothing being edited the click is silent,
    // and a post that throws skips it.
    if (dataset && dataset->editing()) {
        dataset->post();
        ui::StatusFeedback::show(QStringLiteral("Gespeichert."));
    }
    uErrMessages::Leave();
}

void RecordActions::spAbortClick(QObject* sender)
{
    uErrMessages::Enter(QStringLiteral("spAbortClick"));
    db::Dataset* dataset = FindQuery(sender);
    if (dataset && dataset->editing())
        dataset->cancel();
    uErrMessages::Leave();
}

void RecordActions::spDeleteClick(QObject* sender)
{
    db::Dataset* dataset = FindQuery(sender);
    if (!dataset || dataset->isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("spDeleteClick"));
    // Editing comes first: delete then only drops the input and leaves the stored record alone. A
    // type record goes to typDelete, and without that callback nothing happens.
    if (dataset->editing())
        dataset->cancel();
    else if (!isTypeDataset(*dataset))
        dataset->deleteRecord();
    else if (typDelete)
        typDelete(*dataset);
    uErrMessages::Leave();
}

void RecordActions::qryBeforePost(db::Dataset& dataset)
{
    uErrMessages::Enter(QStringLiteral("qryBeforePost"));
    // A dataset without this field is posted without a stamp.
    if (db::Field* changed = dataset.findField(QStringLiteral("AendDatum")))
        changed->setAsDateTime(core::Clock::now());
    uErrMessages::Leave();
}

void RecordActions::qryBeforeDelete(db::Dataset& dataset, const QString& question)
{
    uErrMessages::Enter(QStringLiteral("qryBeforeDelete"));
    if (dataset.deleteConfirmed()) { // the user chose to delete it regardless of another workstation's change
        uErrMessages::Leave();
        return;
    }
    const ui::MsgButton answer = ui::Dialogs::messageDlg(
        QStringLiteral("Löschen"),
        question.isEmpty() ? QStringLiteral("Wollen Sie wirklich den Datensatz löschen?") : question,
        ui::MsgKind::Confirmation, ui::mbYes | ui::mbNo);
    // Any answer but Yes counts as No. The handler returns nothing, so the exception is what stops
    // the delete.
    if (answer != ui::mbYes) {
        // The handlers this abort interrupts never leave the trace.
        uErrMessages::ClearTrace();
        throw core::Abort();
    }
    uErrMessages::Leave();
}

void RecordActions::stampOnPost(db::Dataset& dataset)
{
    dataset.beforePost = [this](db::Dataset& d) { qryBeforePost(d); };
}

void RecordActions::confirmDelete(db::Dataset& dataset, DeleteQuestion question)
{
    // The question is built at the moment of the delete, so it can name the record that is current
    // then. Assigning replaces a beforeDelete handler set earlier.
    dataset.beforeDelete = [this, question = std::move(question)](db::Dataset& d) {
        qryBeforeDelete(d, question ? question(d) : QString());
    };
}

} // namespace recordkit
