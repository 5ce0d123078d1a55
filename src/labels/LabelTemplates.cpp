/*
 * Moves label templates between LabelTemplate and the text of an INI file, by way of one table
 * that holds a getter and a setter for each key. Loading lays a section's values over a built-in
 * template or a blank one and takes the result only when fault() finds nothing. Saving checks
 * first, then removes the old section and writes the keys anew. Editing single values uses the
 * same table.
 */
#include "labels/LabelTemplates.h"

#include "core/IniFile.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace labels {

namespace {

LabelTemplate roll(const QString& name, LabelTemplate::Media media, double width, double height)
{
    LabelTemplate label;
    label.name = name;
    label.media = media;
    label.size = QSizeF(width, height);
    label.margins = QMarginsF(2, 2, 2, 2);
    return label;
}

// Avery's A4 sheets: seven rows of 38.1 mm under a top margin of 15.15 mm.
LabelTemplate a4Sheet(const QString& name, double width, int columns, double left, double pitchAcross)
{
    LabelTemplate label;
    label.name = name;
    label.media = LabelTemplate::Media::Sheet;
    label.size = QSizeF(width, 38.1);
    label.margins = QMarginsF(3, 3, 3, 3);
    label.sheetSize = QSizeF(210, 297);
    label.firstLabel = QPointF(left, 15.15);
    // The pitch down equals the label's height, so the rows touch: 15.15 + 7 × 38.1 ends at 281.85
    // of 297 mm. Across, the pitch may be wider and leave a gap.
    label.pitch = QSizeF(pitchAcross, 38.1);
    label.columns = columns;
    label.rows = 7;
    return label;
}

QString number(double value)
{
    // Written with a decimal point in any locale and with six significant digits: 66.04 stays as
    // it is, 123.4567 is kept as 123.457.
    return QString::number(value, 'g', 6);
}

// A key's number, a decimal comma read as a point; `ok` false for a text that is not one.
double readNumber(const QString& text, bool* ok)
{
    QString normal = text.trimmed();
    // A text with both marks fails: "1.234,5" becomes "1.234.5", which is no number.
    normal.replace(u',', u'.');
    return normal.toDouble(ok);
}

struct MediaName
{
    LabelTemplate::Media media;
    const char* name;
};
// Serves both directions, so a new kind of media needs an entry here, or it is written as an empty
// text and cannot be read.
constexpr MediaName MediaNames[] = {{LabelTemplate::Media::Roll, "Rolle"},
                                    {LabelTemplate::Media::Endless, "Endlos"},
                                    {LabelTemplate::Media::Sheet, "Bogen"}};

QString mediaName(LabelTemplate::Media media)
{
    for (const MediaName& known : MediaNames)
        if (known.media == media)
            return QString::fromLatin1(known.name);
    return {};
}

bool setMedia(LabelTemplate& label, const QString& text)
{
    for (const MediaName& known : MediaNames)
        if (text.trimmed().compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0) {
            label.media = known.media;
            return true;
        }
    return false;
}

// Each key with how it is read from and written into a template.
struct TemplateKey
{
    const char* key;
    // True for keys that withKeys() and writeTemplates() pass over for a roll or tape;
    // setTemplateValue() takes them for any template.
    bool sheetOnly;
    std::function<QString(const LabelTemplate&)> get;
    std::function<bool(LabelTemplate&, const QString&)> set; // false: the text is not a value
};

// Wraps a plain assignment into a `set` of the table. `apply` is captured by copy, as the table
// outlives this call. The range is not tested: a margin of "-3" is taken here and found by
// check().
template <typename Setter> std::function<bool(LabelTemplate&, const QString&)> numberSetter(Setter apply)
{
    return [apply](LabelTemplate& label, const QString& text) {
        bool ok = false;
        const double value = readNumber(text, &ok);
        if (ok)
            apply(label, value);
        return ok;
    };
}

// As numberSetter(), but for whole numbers: "2,5" or "2.5" columns are refused, not rounded.
template <typename Setter> std::function<bool(LabelTemplate&, const QString&)> countSetter(Setter apply)
{
    return [apply](LabelTemplate& label, const QString& text) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok)
            apply(label, value);
        return ok;
    };
}

// Built once, on first use, and never changed, so pointers into it stay valid. Its order is also
// the order in which keys are written and listed by templateKeyNames().
const std::vector<TemplateKey>& templateKeys()
{
    using L = LabelTemplate;
    // "Art" first: whether a template is a sheet decides which keys it reads.
    static const std::vector<TemplateKey> keys = {
        {"Art", false, [](const L& l) { return mediaName(l.media); }, setMedia},
        {"Breite", false, [](const L& l) { return number(l.size.width()); },
         numberSetter([](L& l, double v) { l.size.setWidth(v); })},
        {"Hoehe", false, [](const L& l) { return number(l.size.height()); },
         numberSetter([](L& l, double v) { l.size.setHeight(v); })},
        {"RandLinks", false, [](const L& l) { return number(l.margins.left()); },
         numberSetter([](L& l, double v) { l.margins.setLeft(v); })},
        {"RandOben", false, [](const L& l) { return number(l.margins.top()); },
         numberSetter([](L& l, double v) { l.margins.setTop(v); })},
        {"RandRechts", false, [](const L& l) { return number(l.margins.right()); },
         numberSetter([](L& l, double v) { l.margins.setRight(v); })},
        {"RandUnten", false, [](const L& l) { return number(l.margins.bottom()); },
         numberSetter([](L& l, double v) { l.margins.setBottom(v); })},
        {"Zeilen", false, [](const L& l) { return linesText(l.lines); },
         [](L& l, const QString& text) {
             QStringList unknown;
             const LabelLines lines = linesFromText(text, &unknown);
             if (!unknown.isEmpty())
                 return false;
             l.lines = lines;
             return true;
         }},
        {"Code", false, [](const L& l) { return symbologyName(l.symbology); },
         [](L& l, const QString& text) {
             const std::optional<Symbology> symbology = symbologyNamed(text);
             if (symbology)
                 l.symbology = *symbology;
             return symbology.has_value();
         }},
        {"MinSchrift", false, [](const L& l) { return number(l.minimumPoints); },
         numberSetter([](L& l, double v) { l.minimumPoints = v; })},
        {"BogenBreite", true, [](const L& l) { return number(l.sheetSize.width()); },
         numberSetter([](L& l, double v) { l.sheetSize.setWidth(v); })},
        {"BogenHoehe", true, [](const L& l) { return number(l.sheetSize.height()); },
         numberSetter([](L& l, double v) { l.sheetSize.setHeight(v); })},
        {"ErstesLinks", true, [](const L& l) { return number(l.firstLabel.x()); },
         numberSetter([](L& l, double v) { l.firstLabel.setX(v); })},
        {"ErstesOben", true, [](const L& l) { return number(l.firstLabel.y()); },
         numberSetter([](L& l, double v) { l.firstLabel.setY(v); })},
        {"AbstandX", true, [](const L& l) { return number(l.pitch.width()); },
         numberSetter([](L& l, double v) { l.pitch.setWidth(v); })},
        {"AbstandY", true, [](const L& l) { return number(l.pitch.height()); },
         numberSetter([](L& l, double v) { l.pitch.setHeight(v); })},
        {"Spalten", true, [](const L& l) { return QString::number(l.columns); },
         countSetter([](L& l, int v) { l.columns = v; })},
        {"Reihen", true, [](const L& l) { return QString::number(l.rows); },
         countSetter([](L& l, int v) { l.rows = v; })},
    };
    return keys;
}

const TemplateKey* keyNamed(const QString& key)
{
    for (const TemplateKey& known : templateKeys())
        if (key.compare(QLatin1String(known.key), Qt::CaseInsensitive) == 0)
            return &known;
    return nullptr;
}

// `base` as the keys of `section` change it; nothing when a value cannot be read or the numbers make no label.
std::optional<LabelTemplate> withKeys(LabelTemplate base, const QString& section, const core::IniFile& ini)
{
    // `base` is a copy, so giving up halfway leaves the caller's template untouched. "Art" may
    // itself change which keys follow: with "Bogen" in an own section, the sheet keys are read
    // from then on.
    for (const TemplateKey& key : templateKeys()) {
        if (key.sheetOnly && !base.isSheet())
            continue;
        // No value can hold a line break: this one tells a key that is missing from one that is empty.
        const QString missing = QStringLiteral("\n");
        const QString text = ini.readString(section, QString::fromLatin1(key.key), missing);
        // An empty value leaves the template's own, but for the lines: none, only the code.
        const bool given = text != missing && (!text.trimmed().isEmpty() || QLatin1String(key.key) == u"Zeilen");
        if (given && !key.set(base, text))
            return std::nullopt;
    }
    // The numbers are tested together only after the last key, since they may clash on the way. A
    // built-in sheet label cut to Breite 8 has 2 mm left between margins of 3, but 6 mm once
    // RandLinks and RandRechts are read as 1.
    if (!base.fault().isEmpty())
        return std::nullopt;
    return base;
}

constexpr QLatin1String SectionPrefix("Etikett ");

} // namespace

std::vector<LabelTemplate> builtInTemplates()
{
    using Media = LabelTemplate::Media;
    return {
        roll(QStringLiteral("Brother QL 62 mm endlos"), Media::Endless, 62, 40),
        roll(QStringLiteral("Brother QL 62 × 29 mm"), Media::Roll, 62, 29),
        roll(QStringLiteral("Brother QL 29 × 90 mm"), Media::Roll, 29, 90),
        roll(QStringLiteral("Dymo 11354"), Media::Roll, 57, 32),
        roll(QStringLiteral("Thermo 50 × 25 mm"), Media::Roll, 50, 25),
        a4Sheet(QStringLiteral("Avery L7163"), 99.1, 2, 4.65, 101.6),
        a4Sheet(QStringLiteral("Avery L7160"), 63.5, 3, 7.21, 66.04),
    };
}

std::vector<LabelTemplate> configuredTemplates(const core::IniFile& ini)
{
    std::vector<LabelTemplate> templates;
    // A faulty section counts as a whole: with one unreadable value none of its others is applied,
    // and the built-in template is used.
    for (const LabelTemplate& builtIn : builtInTemplates())
        templates.push_back(withKeys(builtIn, templateSection(builtIn.name), ini).value_or(builtIn));
    for (const QString& section : ini.sections()) {
        if (!section.startsWith(SectionPrefix, Qt::CaseInsensitive))
            continue;
        // An own template starts without a usable size, so a section lacking Breite or Hoehe is
        // left out by the check. For a sheet the same holds for BogenBreite and BogenHoehe.
        LabelTemplate own;
        own.name = section.mid(SectionPrefix.size()).trimmed();
        // A built-in one's, a section the file holds twice, or a name with a CR typed into it, which could not be
        // written back.
        if (own.name.isEmpty() || !core::IniFile::holdsOnOneLine(own.name) || findTemplate(templates, own.name))
            continue;
        // Only templates that were accepted are seen by findTemplate() above. When the first of
        // two sections with one name is unusable, the second still gets its chance.
        if (const std::optional<LabelTemplate> read = withKeys(own, section, ini))
            templates.push_back(*read);
    }
    return templates;
}

void writeTemplates(core::IniFile& ini, const std::vector<LabelTemplate>& templates)
{
    // Keys already in a section are not removed here. Turning a sheet into a roll would leave its
    // sheet keys behind, which is why saveTemplate() clears the section first.
    for (const LabelTemplate& label : templates)
        for (const TemplateKey& key : templateKeys())
            if (!key.sheetOnly || label.isSheet())
                ini.writeString(templateSection(label.name), QString::fromLatin1(key.key), key.get(label));
}

// The pointer leads into `templates` and holds only while that vector lives unchanged. Blanks
// around the wanted name are ignored, those in a stored name count.
const LabelTemplate* findTemplate(const std::vector<LabelTemplate>& templates, const QString& name)
{
    for (const LabelTemplate& label : templates)
        if (label.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &label;
    return nullptr;
}

QString templateSection(const QString& name)
{
    return SectionPrefix + name;
}

bool isBuiltInName(const QString& name)
{
    const std::vector<LabelTemplate> builtIn = builtInTemplates();
    return findTemplate(builtIn, name) != nullptr;
}

TemplateOrigin templateOrigin(const core::IniFile& ini, const QString& name)
{
    if (!isBuiltInName(name))
        return TemplateOrigin::Own;
    // A section of that name is enough; its values are not read, so even one that
    // configuredTemplates() passes over counts as a change.
    return ini.sections().contains(templateSection(name.trimmed()), Qt::CaseInsensitive)
               ? TemplateOrigin::ChangedBuiltIn
               : TemplateOrigin::BuiltIn;
}

void saveTemplate(core::IniFile& ini, const LabelTemplate& label)
{
    // Both tests come before the first change to `ini`, so a refused template leaves the stored
    // one as it was.
    if (label.name.trimmed().isEmpty() || !core::IniFile::holdsOnOneLine(label.name))
        throw std::invalid_argument("Name: die Vorlage braucht einen Namen auf einer Zeile");
    if (const QString fault = label.fault(); !fault.isEmpty())
        throw std::invalid_argument(fault.toStdString());
    removeTemplate(ini, label.name); // no key of an earlier version stays behind
    writeTemplates(ini, {label});
}

// Names are compared without case or outer blanks, and the loop goes on after a match: a second
// section of the same name could otherwise take the removed one's place.
void removeTemplate(core::IniFile& ini, const QString& name)
{
    // Every section read as that template: one typed by hand may have more blanks after "Etikett".
    for (const QString& section : ini.sections())
        if (section.startsWith(SectionPrefix, Qt::CaseInsensitive) &&
            section.mid(SectionPrefix.size()).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            ini.eraseSection(section);
}

QString templateValue(const LabelTemplate& label, const QString& key)
{
    const TemplateKey* known = keyNamed(key);
    return known ? known->get(label) : QString();
}

QStringList templateKeyNames()
{
    QStringList names;
    for (const TemplateKey& key : templateKeys())
        names << QString::fromLatin1(key.key);
    return names;
}

bool setTemplateValue(LabelTemplate& label, const QString& key, const QString& text)
{
    const TemplateKey* known = keyNamed(key);
    // Only this one value is judged: "0" for Breite is accepted, and check() reports it later.
    // Figures can thus be changed one by one while they do not fit together yet. Unlike in an INI
    // section, an empty number is refused.
    LabelTemplate changed = label;
    if (!known || !known->set(changed, text))
        return false;
    label = changed;
    return true;
}

} // namespace labels
