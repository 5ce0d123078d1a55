#pragma once

#include "labels/LabelTemplate.h"

#include <vector>

namespace core {
class IniFile;
}

namespace labels {

// The templates the program knows: Brother QL 62 mm endless and 62 × 29 mm, 29 × 90 mm, Dymo 11354, a 50 × 25 mm
// thermal label, Avery/Zweckform L7163 and L7160.
std::vector<LabelTemplate> builtInTemplates();

// The templates as the INI file has them: each built-in one, changed by a section "Etikett NAME" of its name, then
// the user's own ones, a section each, in the file's order. A section's keys (Art, Breite, Hoehe, RandLinks, RandOben,
// RandRechts, RandUnten, Zeilen, Code, MinSchrift; for sheets also BogenBreite, BogenHoehe, ErstesLinks, ErstesOben,
// AbstandX, AbstandY, Spalten, Reihen) replace the template's own values. A value that cannot be read, or numbers
// that make no label, leave a built-in template as built in and leave out one of the user's own.
std::vector<LabelTemplate> configuredTemplates(const core::IniFile& ini);

// Writes every key of each template, so the user finds them all in the file.
void writeTemplates(core::IniFile& ini, const std::vector<LabelTemplate>& templates);

// Where a template comes from: built in, built in and changed by the user (a section of its name), or the user's own.
enum class TemplateOrigin
{
    BuiltIn,
    ChangedBuiltIn,
    Own
};
TemplateOrigin templateOrigin(const core::IniFile& ini, const QString& name);
bool isBuiltInName(const QString& name); // case ignored

// Keeps a template as the user's: its section written anew with every key. Throws std::invalid_argument, writing
// nothing, for a template that makes no label or a name that is empty or spans lines.
void saveTemplate(core::IniFile& ini, const LabelTemplate& label);
// Takes the user's section of that name out: an own template is gone, a built-in one is as built in again.
void removeTemplate(core::IniFile& ini, const QString& name);

// A template's value under its key (see configuredTemplates) as the file holds it, and setting one from such a text
// (a decimal comma read as a point); false, changing nothing, for a text that is no value of the key.
QString templateValue(const LabelTemplate& label, const QString& key);
QStringList templateKeyNames(); // every key, "Art" first
bool setTemplateValue(LabelTemplate& label, const QString& key, const QString& text);

// The template of that name (case ignored), or nullptr.
const LabelTemplate* findTemplate(const std::vector<LabelTemplate>& templates, const QString& name);

QString templateSection(const QString& name); // "Etikett Avery L7163"

} // namespace labels
