#pragma once

#include <QString>
#include <QStringList>
#include <limits>

namespace bom {

// The references of a field, expanded: "R1, R2", "R1,R2,R5", "R1-R3" (a run written as a range) and "R1 R2"
// all name single parts. A reference is whatever KiCad accepts as one ("BOOT0_2", "CHG+1", "USB-UART1",
// "Sign_Antistatic"); a token with a "-" is a range only where both ends are the same prefix with a number.
// Throws std::invalid_argument with a German text for a reference that is not annotated ("R?", "U?A") or a
// range that runs backwards or past MaxRangeLength. Stops once it has more than `limit` references, so that a
// field of many ranges costs no more than the references a caller takes: it refuses such a field.
QStringList expandReferences(const QString& field, qsizetype limit = std::numeric_limits<qsizetype>::max());

constexpr int MaxRangeLength = 10000;

} // namespace bom
