#pragma once

#include <QString>
#include <QStringList>

namespace bom {

// A resistor, capacitor or inductor value in one spelling: "4k7", "4,7k", "4.7 kΩ" and "4700" are one value,
// so are "100n", "100nF", "0,1µ" and "0.1u". Empty for a text that is no such value ("BC547B", "DIP-8").
QString normalisedValue(const QString& text);

// False where normalisedValue is sure to be empty: the text has, before any "/", a character no spelling of a
// value has. Cheap, for the many words of component names that are part numbers ("0805-00017").
bool mayBeValue(QStringView text);

// A package name reduced for comparison: upper case, without blanks, dashes, dots and commas; SOIC reads SO.
QString packageKey(const QString& text);
// The same into `key`, whose memory is reused: for every word of many component names.
void writePackageKey(QStringView text, QString& key);

// The packages a KiCad footprint names, as keys (a leading kind like "R_" or "CP_" is none):
// "Resistor_SMD:R_0805_2012Metric" gives 0805, "Package_TO_SOT_THT:TO-92_Inline" TO92, "Package_DIP:DIP-8_W7.62mm"
// DIP8, "Package_TO_SOT_THT:TO-220-3_Vertical" TO2203 and TO220.
QStringList footprintPackages(const QString& footprint);

// The keys of a stock entry's package as the workshop names it: the whole name, and its first word where the
// name has several ("Radial 2,0" gives RADIAL20 and RADIAL).
QStringList stockPackageKeys(const QString& packageName);

// The kind of part for the name rule: "R", "C" or "L" from the reference prefix or the footprint library;
// empty for anything else.
QString partKind(const QString& reference, const QString& footprint);

// Whether a component's name word names that kind ("R"; "C" or "Elko"; "L").
bool wordNamesKind(QStringView word, const QString& kind);

// The kinds as bits, for comparing many components with one line: "R", "C", "L" are one bit each, no kind none.
quint8 kindBit(const QString& kind);
// The bits of the kinds the word names.
quint8 kindsNamedBy(QStringView word);

} // namespace bom
