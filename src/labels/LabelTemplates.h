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

// The built-in templates as the INI file changes them: a section "Etikett NAME" per template, whose keys
// (Breite, Hoehe, RandLinks, RandOben, RandRechts, RandUnten, Zeilen, MinSchrift; for sheets also BogenBreite,
// BogenHoehe, ErstesLinks, ErstesOben, AbstandX, AbstandY, Spalten, Reihen) replace the template's own values.
// A value that cannot be read, or numbers that make no label, leave the template as built in.
std::vector<LabelTemplate> configuredTemplates(const core::IniFile& ini);

// Writes every key of each template, so the user finds them all in the file.
void writeTemplates(core::IniFile& ini, const std::vector<LabelTemplate>& templates);

// The template of that name (case ignored), or nullptr.
const LabelTemplate* findTemplate(const std::vector<LabelTemplate>& templates, const QString& name);

QString templateSection(const QString& name); // "Etikett Avery L7163"

} // namespace labels
