/*
 * Translates label lines to their INI keys and captions and back, all from one table indexed by
 * the enumeration value. linesText() and linesFromText() turn a whole set into comma-separated
 * keys and back.
 */
#include "labels/LabelLine.h"

#include <array>

namespace labels {

namespace {

// Keys are plain ASCII, hence "Gehaeuse", while captions are UTF-16 and may hold umlauts.
struct LineNames
{
    LabelLine line;
    const char* key;
    const char16_t* caption;
};

constexpr std::array<LineNames, 11> Lines{{
    {LabelLine::Name, "Bezeichnung", u"Bezeichnung"},
    {LabelLine::Number, "Nummer", u"Nummer der Kiste"},
    {LabelLine::Place, "Ort", u"Lagerort und Position"},
    {LabelLine::Contents, "Inhalt", u"Inhalt der Kiste"},
    {LabelLine::Component, "Bauteil", u"Bauteil"},
    {LabelLine::Package, "Gehaeuse", u"Gehäuse"},
    {LabelLine::Box, "Kiste", u"Kiste"},
    {LabelLine::Quantity, "Menge", u"Menge"},
    {LabelLine::OrderNumber, "Bestellnummer", u"Bestellnummer"},
    {LabelLine::Description, "Beschreibung", u"Beschreibung"},
    {LabelLine::CodeText, "Code", u"Code als Text"},
}};

// Checked at compile time because lineKey() and lineCaption() index the table without searching. A
// new line needs its row at the same position as in the enumeration, and a larger array size.
constexpr bool inEnumerationOrder()
{
    for (std::size_t i = 0; i < Lines.size(); ++i)
        if (std::size_t(Lines[i].line) != i)
            return false;
    return true;
}
static_assert(inEnumerationOrder(), "the table is indexed by the line");

} // namespace

QString lineKey(LabelLine line)
{
    return QString::fromLatin1(Lines[std::size_t(line)].key);
}

QString lineCaption(LabelLine line)
{
    return QString::fromUtf16(Lines[std::size_t(line)].caption);
}

// Spaces around the key are ignored too, so the words of "Ort, Menge" match as they are split.
std::optional<LabelLine> lineForKey(const QString& key)
{
    for (const LineNames& names : Lines)
        if (key.trimmed().compare(QLatin1String(names.key), Qt::CaseInsensitive) == 0)
            return names.line;
    return std::nullopt;
}

LabelLines allLines()
{
    LabelLines lines;
    for (const LineNames& names : Lines)
        lines.insert(names.line);
    return lines;
}

QString linesText(const LabelLines& lines)
{
    QStringList keys;
    for (const LabelLine line : lines) // the set keeps the enumeration's order
        keys << lineKey(line);
    return keys.join(u',');
}

// "Ort, Foo,,ort" gives the set with Place alone and puts "Foo" into `unknown`: repeated words
// collapse and empty ones are passed over silently.
LabelLines linesFromText(const QString& text, QStringList* unknown)
{
    LabelLines lines;
    for (const QString& word : text.split(u',', Qt::SkipEmptyParts)) {
        if (const auto line = lineForKey(word))
            lines.insert(*line);
        else if (unknown && !word.trimmed().isEmpty())
            *unknown << word.trimmed();
    }
    return lines;
}

} // namespace labels
