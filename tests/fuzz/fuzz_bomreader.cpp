#include "FuzzFile.h"

#include "bom/BomError.h"
#include "bom/BomReader.h"

#include <QSet>

// Any bytes, as CSV, TSV or KiCad's XML netlist: the reader either refuses them with its German message or gives
// lines that hold what the rules promise (references unique and present, quantities within a board's).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bom::BomFile file;
    try {
        file = bom::parseBom(bytes, QStringLiteral("fuzz.csv"));
    } catch (const bom::BomError& error) {
        if (!error.message().startsWith(QStringLiteral("Stückliste fuzz.csv")))
            fuzz::fail("a refusal does not name the file");
        return 0;
    }
    if (file.lines.empty())
        fuzz::fail("a file without lines was read");
    QSet<QString> seen;
    for (const bom::BomLine& line : file.lines) {
        if (line.references.isEmpty())
            fuzz::fail("a line without a reference was read");
        if (line.quantity < 0 || line.quantity > bom::MaxQuantityPerBoard)
            fuzz::fail("a quantity beyond a board's was read");
        for (const QString& reference : line.references) {
            if (reference.isEmpty() || reference.contains(u'?'))
                fuzz::fail("an empty or unannotated reference was read");
            if (seen.contains(reference))
                fuzz::fail("a reference was read twice");
            seen.insert(reference);
        }
    }
    if (seen.size() > bom::MaxBomRows)
        fuzz::fail("more parts than a board has were read");
    return 0;
}
