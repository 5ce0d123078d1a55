#pragma once

#include "import/ColumnMapping.h"
#include "import/Sheet.h"

#include <QStringList>
#include <optional>

namespace import {

// One row of an imported table as the import takes it: the texts of the columns it has (empty where the cell is
// empty or the file lacks the column) and the quantity as a number.
struct ImportLine
{
    int line = 0;
    QString component;
    QString componentKey; // its nameKey
    QStringList typePath; // the parts of "Halbleiter/Transistoren/NPN" (or with '>' or '\')
    QString description;
    QString manual;
    QString package;
    QString box;
    QString place;
    std::optional<qint64> quantity; // none: the row changes no quantity
    QString number;                 // "Lagernr"
    QString supplier;
    QString orderNumber;
    std::optional<qint64> minimum; // "Mindestbestand"; none: left as it is
    QString manufacturer;          // "Hersteller"
    QString mpn;

    // Whether the row names a stock entry (a box, package, quantity or stock number).
    bool hasStock() const { return !box.isEmpty() || !package.isEmpty() || quantity || !number.isEmpty(); }
    // How the dry run names the row's stock entry ("R 1k 0805 in Kiste A (0805)") and supplier entry ("R 1k bei
    // Reichelt SMD-0805 1,0K"): made only where it lists one.
    QString stockLabel() const;
    QString supplierLabel() const;
};

// A cell that cannot be imported: "Datei bestand.csv, Zeile 4, Spalte Menge: „zwölf“ ist keine Menge".
struct ImportProblem
{
    int line = 0;
    QString column;
    QString what;
    QString text(const QString& fileName) const;
};

// The rows below the header as import lines, with every cell that cannot be taken as a problem (a quantity that is
// no whole number from 0, a text longer than its field holds, a row with values but no component). Rows without a
// value in an imported column are left out.
std::vector<ImportLine> importLines(const Sheet& sheet, const std::vector<Column>& columns,
                                    std::vector<ImportProblem>& problems);

// A cell as text: numbers without needless decimals, dates as "dd.MM.yyyy", booleans as "Ja"/"Nein".
QString cellText(const QVariant& cell);

} // namespace import
