#pragma once

#include "import/ImportLine.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace import {

struct PlannedImport;

// The kinds of record an import creates, in the order the dry run lists them.
enum class Created
{
    Bauteil,
    Typ,
    Gehaeuse,
    Kiste,
    Lieferant,
    Lagereintrag,
    Lieferanteneintrag,
};
constexpr std::size_t CreatedKinds = 7;

// A quantity the import sets: from the stored one (none for a new entry) to the file's.
struct QuantityChange
{
    QString entry; // "R 1k 0805 in Kiste A (0805)"
    std::optional<qint64> before;
    qint64 after = 0;
    bool operator==(const QuantityChange&) const = default;
};

// What an import would do (the dry run) or did: what it creates, what it changes, how many rows change nothing,
// and every cell that cannot be read. With a problem nothing is written.
struct ImportResult
{
    QString fileName;
    int rows = 0;
    std::array<QStringList, CreatedKinds> created;
    std::vector<QuantityChange> quantities;
    QStringList changed; // "Bauteil R 1k: Beschreibung"
    int unchangedRows = 0;
    std::vector<ImportProblem> problems;
    QStringList ignoredColumns; // read, not taken: "Preis"
    bool written = false;
    // What the dry run read and planned to write, which the import it confirms writes where the records are still
    // as read.
    std::shared_ptr<const PlannedImport> planned;

    const QStringList& createdOf(Created kind) const { return created[std::size_t(kind)]; }
    bool changesNothing() const;
    // Whether `other` creates, changes and leaves the same: a dry run and the import that followed it.
    bool samePlanAs(const ImportResult& other) const;
    // The German list the dialog and the command line show.
    QString text() const;
    // Its counts in one line: "301 Bauteile, 13 Kisten neu, 212 Menge(n), 0 Änderung(en), 0 Zeile(n) unverändert".
    QString summary() const;
};

} // namespace import
