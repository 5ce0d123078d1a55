#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <set>

namespace labels {

// The lines a label can show; a template says which of them it prints. A box label has name, number, place and
// contents; a stock-entry label component, package, box, quantity and order number; a component label its name
// and description. Every label can print its code's text.
enum class LabelLine
{
    Name,        // a box's or a component's Bezeichnung
    Number,      // a box's Nummer
    Place,       // a box's Lagerort, PosX, PosY
    Contents,    // the components in a box, as a short list
    Component,   // the stock entry's component
    Package,     // the stock entry's package
    Box,         // the stock entry's box
    Quantity,    // the stock entry's Menge
    OrderNumber, // a supplier's order number of the stock entry
    Description, // a component's Beschreibung
    CodeText     // TVK000012 in letters, for a person
};

using LabelLines = std::set<LabelLine>;

// The words of the INI file's "Zeilen": "Bezeichnung", "Nummer", "Ort", "Inhalt", "Bauteil", "Gehaeuse", "Kiste",
// "Menge", "Bestellnummer", "Beschreibung", "Code".
QString lineKey(LabelLine line);
std::optional<LabelLine> lineForKey(const QString& key); // case ignored
LabelLines allLines();
QString linesText(const LabelLines& lines); // comma-separated keys, in the order above
// The keys of `text`; a word that names no line is skipped, and `unknown` gets it.
LabelLines linesFromText(const QString& text, QStringList* unknown = nullptr);
// How the window's template dialog names it.
QString lineCaption(LabelLine line);

} // namespace labels
