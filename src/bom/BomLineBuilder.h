#pragma once

#include "bom/BomHeader.h"
#include "bom/BomLine.h"

#include <QHash>
#include <array>

namespace bom {

// At most this many parts (every row names at least one), so a wrong file costs bounded time.
constexpr int MaxBomRows = 50000;
// At most this many of one line on one board: more is a typo or a file that is no bill of materials, and counting
// it for thousands of boards would run past what any stock holds.
constexpr int MaxQuantityPerBoard = 100000;

// The texts of one part as a reader found them, by column.
struct RawLine
{
    int fileLine = 0;
    std::array<QString, std::size_t(BomColumn::Count)> fields;
    bool notFitted = false; // the file's own flag (KiCad's dnp property)

    QString& operator[](BomColumn column) { return fields[std::size_t(column)]; }
    const QString& operator[](BomColumn column) const { return fields[std::size_t(column)]; }
};

// Whether a text is one of the marks people write for a part that is not fitted: DNP, DNF, NC, NF, "do not
// populate", "nicht bestücken" (case ignored).
bool isNotFittedMark(const QString& text);

// Turns the raw lines of one file into BOM lines, whatever the file's form: expands the references, refuses an
// empty or unannotated one and one already seen, reads the quantity and the DNP marks wherever users write them.
// Throws a BomError naming the file and line.
class BomLineBuilder
{
public:
    explicit BomLineBuilder(const QString& fileName) : FFile(fileName) {}

    BomLine build(const RawLine& raw);

private:
    void checkDuplicates(const BomLine& line);
    void countQuantity(BomLine& line, const QString& quantity);

    QString FFile;
    QHash<QString, int> FSeen;
    qsizetype FTotalReferences = 0;
};

} // namespace bom
