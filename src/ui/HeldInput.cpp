/*
 * Keeps texts that their fields reject, at most one per field name, and tries them again when the
 * record is about to be saved or left. A delayed write carries a number, so that an earlier write
 * or a dropped edit can cancel it.
 */
#include "ui/HeldInput.h"

#include "db/Dataset.h"
#include "db/Field.h"
#include "ui/Guard.h"

#include <QMetaObject>
#include <algorithm>

namespace ui {

HeldInput::HeldInput(QObject* owner, std::function<db::Dataset*()> dataset)
    : FOwner(owner), FDataset(std::move(dataset))
{}

void HeldInput::write(db::Field& field, const QString& text)
{
    auto held = find(field);
    // A rejected text replaces the one held before, and the field itself keeps its old value.
    if (!field.acceptsText(text)) {
        if (held == FHeld.end())
            FHeld.push_back({field.name(), text});
        else
            held->text = text;
        return;
    }
    if (held != FHeld.end())
        FHeld.erase(held);
    field.setText(text);
}

bool HeldInput::holds(const db::Field& field) const
{
    return find(field) != FHeld.end();
}

QString HeldInput::text(const db::Field& field) const
{
    auto held = find(field);
    return held == FHeld.end() ? QString() : held->text;
}

void HeldInput::writeHeld()
{
    // Cancels a queued write first, so that a number failing below is not reported a second time
    // by it.
    FPendingCheck = 0;
    // Afterwards either nothing is held or the dataset exists and is editing, which is why `data`
    // is used unchecked in the loop.
    dropUnlessEditing();
    db::Dataset* data = FDataset();
    while (!FHeld.empty()) {
        if (db::Field* field = data->findField(FHeld.front().field))
            field->setText(FHeld.front().text); // an invalid number throws here and stays held
        // Reached only when setText did not throw, so a failing text and those behind it stay
        // held. A text whose field no longer exists is dropped.
        FHeld.erase(FHeld.begin());
    }
}

void HeldInput::writeSoon()
{
    if (FHeld.empty())
        return;
    // Only the latest request counts: after two calls numbered 1 and 2, the first queued call
    // finds 2 pending and does nothing.
    const unsigned check = FPendingCheck = ++FChecks;
    // Queued, so that a move the same click starts (which writes the input first) reports alone.
    QMetaObject::invokeMethod(
        FOwner,
        [this, check] {
            if (FPendingCheck == check)
                guard(FOwner, [this] { writeHeld(); });
        },
        Qt::QueuedConnection);
}

void HeldInput::dropUnlessEditing()
{
    db::Dataset* data = FDataset();
    if (data && data->editing())
        return;
    FHeld.clear();
    FPendingCheck = 0;
}

std::vector<HeldInput::Held>::iterator HeldInput::find(const db::Field& field)
{
    return std::find_if(FHeld.begin(), FHeld.end(), [&](const Held& held) { return held.field == field.name(); });
}

std::vector<HeldInput::Held>::const_iterator HeldInput::find(const db::Field& field) const
{
    return std::find_if(FHeld.begin(), FHeld.end(), [&](const Held& held) { return held.field == field.name(); });
}

} // namespace ui
