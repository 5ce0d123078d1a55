#pragma once

#include <QString>
#include <functional>
#include <vector>

class QObject;

namespace db {
class Dataset;
class Field;
} // namespace db

namespace ui {

// What the user typed for fields that cannot take it yet: a number still being typed ("-", "1,"). A control
// holds it, and shows it, until the record is saved or left or the user leaves the control; only then is it
// written, so that an invalid number is reported then and stays for correction. One user action reports it
// once: leaving the control by choosing another row reports through the refused move alone.
class HeldInput
{
public:
    // The owner receives the reports; the held texts belong to the record its dataset edits.
    HeldInput(QObject* owner, std::function<db::Dataset*()> dataset);

    // Writes a text the field accepts (releasing one held for it) and holds any other.
    void write(db::Field& field, const QString& text);
    bool holds(const db::Field& field) const;
    bool holdsAny() const { return !FHeld.empty(); }
    QString text(const db::Field& field) const; // the held text, empty when none
    // Before the record is saved or left: writes every held text; an invalid number throws and stays held.
    void writeHeld();
    // The user left the control: the held texts are written once the current event is done, unless the
    // record is saved or left before.
    void writeSoon();
    // A record saved, cancelled or left takes its held input along.
    void dropUnlessEditing();

private:
    struct Held
    {
        QString field;
        QString text;
    };
    std::vector<Held>::iterator find(const db::Field& field);
    std::vector<Held>::const_iterator find(const db::Field& field) const;

    QObject* FOwner;
    std::function<db::Dataset*()> FDataset;
    std::vector<Held> FHeld;
    unsigned FPendingCheck = 0; // the number of the write that writeSoon scheduled, 0: none
    unsigned FChecks = 0;
};

} // namespace ui
