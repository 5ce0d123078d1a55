#pragma once

#include <QString>
#include <QStringList>

namespace bom {

// A resistor, capacitor or inductor value in one spelling: "4k7", "4,7k", "4.7 kΩ" and "4700" are one value,
// so are "100n", "100nF", "100nf", "0,1µ", "0.1u" and "u1". Ratings after the value are left out: "10k,1/16W,5%",
// "0.10uF,16V,X5R,20%", "100nF_0402_16V", "100nF/50V", "10µF 25V". Empty for a text that is no such value
// ("BC547B", "DIP-8").
QString normalisedValue(const QString& text);

// A value written behind the manufacturer's part number, "0603WAF1002T5E 10k" or "CC0603KRX7R9BB104 100nF 50V":
// the value part for the value rules ("10k"), and the part number for the MPN rule. A text without such a part
// number is the value as it is, with no part number.
QString valueForMatching(const QString& text);
QString partNumberBeforeValue(const QString& text);

// False where normalisedValue is sure to be empty: the text has, before any "/", a character no spelling of a
// value has. Cheap, for the many words of component names that are part numbers ("0805-00017").
bool mayBeValue(QStringView text);

// A package name reduced for comparison: upper case, without blanks, dashes, dots and commas; SOIC reads SO.
QString packageKey(const QString& text);
// The same into `key`, whose memory is reused: for every word of many component names.
void writePackageKey(QStringView text, QString& key);

// What a KiCad footprint says of its package: the packages it names as keys (a leading kind like "R_" or "CP_"
// is none, and neither is a word like LED, Radial or THT alone): "Resistor_SMD:R_0805_2012Metric" gives 0805,
// "Package_TO_SOT_THT:TO-92_Inline" TO92, "Package_DIP:DIP-8_W7.62mm" DIP8, "Package_TO_SOT_THT:TO-220-3_Vertical"
// TO2203 and TO220 (but "SOT-23-5" only SOT235), "LED_THT:LED_D5.0mm" LED5MM (a 5 mm LED), and the whole name as one
// key ("LED_3_mm" gives LED3MM); the words LED, Radial, THT it has; and the pitch its "P5.00mm" gives (0 where none).
struct FootprintPackage
{
    QStringList keys;
    QStringList kindWords; // as keys: LED, RADIAL, THT
    double pitch = 0;
};
FootprintPackage footprintPackage(const QString& footprint);
// Whether a package key is a package of the trade: an SMD size ("0805") or a family with its pins ("SO8", "TO92",
// "TSSOP14", "SOT235"); "RELAYSPDT" or "PINHEADER" is none.
bool isTradePackage(const QString& key);
QStringList footprintPackages(const QString& footprint); // its keys

// The keys of a stock entry's package as the workshop names it: the whole name, and its first word where the
// name has several and the first word is more than LED, Radial or THT ("SO 8" gives SO8 and SO; "Radial 2,0"
// RADIAL20 alone).
QStringList stockPackageKeys(const QString& packageName);
// The first word of a package name where it is LED, Radial or THT, as a key; empty otherwise.
QString packageKindWord(const QString& packageName);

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
