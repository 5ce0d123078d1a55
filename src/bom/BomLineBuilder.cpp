/*
 * Makes a BomLine of the texts of one part and checks it against the parts before it. build()
 * copies the columns, gathers the DNP marks and expands the references, then tests the total, the
 * duplicates and the quantity, which is compared with the number of expanded references. FSeen and
 * FTotalReferences grow from call to call, so a builder serves one file only. A line that throws
 * may already have been added to them, so the builder should not be used further after an error.
 */
#include "bom/BomLineBuilder.h"

#include "bom/BomError.h"
#include "bom/References.h"

#include <QRegularExpression>
#include <stdexcept>

namespace bom {

namespace {

// What a DNP column holds for a fitted part; anything else (yes, 1, x, DNP) marks it not fitted.
bool isDnpColumnMark(const QString& text)
{
    // The empty entry matters most: it stands for a blank cell and for a file without a DNP
    // column.
    static const QStringList fitted = {
        QString(),          QStringLiteral("0"), QStringLiteral("no"), QStringLiteral("nein"), QStringLiteral("false"),
        QStringLiteral("-")};
    return !fitted.contains(text.trimmed().toLower());
}

// A value "DNP", or one that ends in "(DNP)" or "(DNF)" as some write it behind the real value.
bool valueMarksNotFitted(const QString& value)
{
    // Only at the end of the value: "10k (DNP)" is marked, "(DNP) 10k" is not.
    static const QRegularExpression marked(QStringLiteral("\\((DNP|DNF)\\)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return isNotFittedMark(value) || marked.match(value.trimmed()).hasMatch();
}

} // namespace

bool isNotFittedMark(const QString& text)
{
    static const QStringList marks = {QStringLiteral("dnp"),
                                      QStringLiteral("dnf"),
                                      QStringLiteral("nc"),
                                      QStringLiteral("nf"),
                                      QStringLiteral("do not populate"),
                                      QStringLiteral("do not place"),
                                      QStringLiteral("do not fit"),
                                      QStringLiteral("nicht bestücken"),
                                      QStringLiteral("nicht bestückt")};
    // The whole text has to be the mark: " NC " counts, "NC pin" does not.
    return marks.contains(text.trimmed().toLower());
}

BomLine BomLineBuilder::build(const RawLine& raw)
{
    BomLine line;
    line.fileLine = raw.fileLine;
    line.value = raw[BomColumn::Value];
    line.footprint = raw[BomColumn::Footprint];
    line.mpn = raw[BomColumn::Mpn];
    line.manufacturer = raw[BomColumn::Manufacturer];
    line.orderNumber = raw[BomColumn::OrderNumber];
    line.supplier = raw[BomColumn::Supplier];
    // The Lcsc column only fills in for a missing order number, and a supplier named in the file
    // is kept.
    if (line.orderNumber.isEmpty() && !raw[BomColumn::Lcsc].isEmpty()) {
        line.orderNumber = raw[BomColumn::Lcsc];
        if (line.supplier.isEmpty())
            line.supplier = QStringLiteral("LCSC");
    }
    line.teilvorrat = raw[BomColumn::Teilvorrat];
    // One mark is enough, and no other column can take it back. The value keeps its text, with a
    // "(DNP)" behind it.
    line.dnp = raw.notFitted || isDnpColumnMark(raw[BomColumn::Dnp]) || valueMarksNotFitted(line.value) ||
               isNotFittedMark(raw[BomColumn::Note]);
    try {
        // Passes on what is left of the limit for the whole file: after 49990 references this line
        // may bring 10.
        line.references = expandReferences(raw[BomColumn::Reference], MaxBomRows - FTotalReferences);
    } catch (const std::invalid_argument& error) {
        throw BomError::atLine(FFile, raw.fileLine, QString::fromUtf8(error.what()));
    }
    if (line.references.isEmpty())
        throw BomError::atLine(FFile, raw.fileLine,
                               QStringLiteral("keine Referenz; erwartet wird mindestens eine wie R1"));
    FTotalReferences += line.references.size();
    // Exactly MaxBomRows references still pass.
    if (FTotalReferences > MaxBomRows)
        throw BomError::atLine(
            FFile, raw.fileLine,
            QStringLiteral("mehr als %1 Bauteile; das ist keine Stückliste einer Platine").arg(MaxBomRows));
    checkDuplicates(line);
    countQuantity(line, raw[BomColumn::Quantity]);
    return line;
}

void BomLineBuilder::checkDuplicates(const BomLine& line)
{
    for (const QString& reference : line.references) {
        const auto seen = FSeen.constFind(reference);
        if (seen != FSeen.constEnd())
            throw BomError::atLine(FFile, line.fileLine,
                                   QStringLiteral("die Referenz %1 steht schon in Zeile %2; jede Referenz darf "
                                                  "nur einmal vorkommen")
                                       .arg(reference)
                                       .arg(*seen));
        // Entered one by one, so a reference given twice within the same line is found too; the
        // message then names that line itself.
        FSeen.insert(reference, line.fileLine);
    }
}

void BomLineBuilder::countQuantity(BomLine& line, const QString& quantity)
{
    const int references = int(line.references.size());
    if (quantity.isEmpty()) {
        line.quantity = references;
        return;
    }
    // KiBoM and KiBot write a part that is not fitted as "1 (DNF)".
    static const QRegularExpression whole(QStringLiteral("^(\\d+)(?:[.,]0*)?\\s*(\\((?:DNF|DNP)\\))?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // "3", "3.0" and "1 (DNF)" match; "2.5", "-1" and "3 pcs" do not and are refused.
    const QRegularExpressionMatch m = whole.match(quantity);
    if (!m.hasMatch())
        throw BomError::atLine(
            FFile, line.fileLine,
            QStringLiteral("die Menge „%1“ ist keine ganze Zahl; erwartet eine Stückzahl wie 3").arg(quantity));
    bool ok = false;
    const qint64 number = m.captured(1).toLongLong(&ok);
    // ok is false for digits that do not fit 64 bits. The upper limit also makes the cast to int
    // below lossless.
    if (!ok || number > MaxQuantityPerBoard)
        throw BomError::atLine(FFile, line.fileLine,
                               QStringLiteral("die Menge %1 ist mehr, als eine Platine von einem Bauteil haben kann; "
                                              "erwartet höchstens %2 je Zeile")
                                   .arg(m.captured(1))
                                   .arg(MaxQuantityPerBoard));
    line.quantity = int(number);
    // For "1 (DNF)" the quantity stays 1 and the line becomes DNP; a mark found earlier is kept.
    line.dnp = line.dnp || !m.captured(2).isEmpty();
    // The number in the column stands: 3 with the references R1 and R2 gives a quantity of 3 and a
    // warning. A DNP line gets none, since its quantity is not counted.
    if (line.quantity != references && !line.dnp)
        line.warnings << QStringLiteral("Menge %1, aber %2 Referenzen").arg(line.quantity).arg(references);
}

} // namespace bom
