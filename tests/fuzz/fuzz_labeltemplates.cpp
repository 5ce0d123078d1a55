/*
 * Turns the fuzzer's bytes into a file and opens it as an IniFile twice: the first instance
 * supplies the list of templates that serves as the reference, the second takes the saves and then
 * the removals. Both later stages are checked against lists taken at the start, so they have to
 * run in this order. A broken rule ends in fuzz::fail with its own message.
 */
#include "FuzzFile.h"

#include "core/IniFile.h"
#include "labels/LabelTemplates.h"

#include <stdexcept>

namespace {

// Goes through templateKeyNames(), so a key added there is compared without a change here; the
// name is compared apart from the keys and without regard to case.
bool sameValues(const labels::LabelTemplate& a, const labels::LabelTemplate& b)
{
    for (const QString& key : labels::templateKeyNames())
        if (labels::templateValue(a, key) != labels::templateValue(b, key))
            return false;
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0;
}

} // namespace

// Any configuration file, edited by hand: the templates read from it are the built-in ones first, then the user's,
// each one a label; each saved again reads back the same; removing the user's sections leaves the built-in ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString fileName = fuzz::writeInputFile(data, size);
    core::IniFile ini(fileName);
    const std::vector<labels::LabelTemplate> builtIn = labels::builtInTemplates();
    const std::vector<labels::LabelTemplate> read = labels::configuredTemplates(ini);
    if (read.size() < builtIn.size())
        fuzz::fail("a built-in template is missing");
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!read[i].fault().isEmpty())
            fuzz::fail("a template read makes no label");
        if (i < builtIn.size() && read[i].name != builtIn[i].name)
            fuzz::fail("the built-in templates are not first");
        if (i >= builtIn.size() && labels::templateOrigin(ini, read[i].name) != labels::TemplateOrigin::Own)
            fuzz::fail("a template of the user's own is taken for a built-in one");
        // Looks only at earlier entries, which covers each pair once. Names that differ only in
        // case count as the same.
        for (std::size_t j = 0; j < i; ++j)
            if (read[i].name.compare(read[j].name, Qt::CaseInsensitive) == 0)
                fuzz::fail("two templates of one name");
    }

    core::IniFile saved(fileName);
    for (const labels::LabelTemplate& label : read)
        labels::saveTemplate(saved, label);
    const std::vector<labels::LabelTemplate> again = labels::configuredTemplates(saved);
    if (again.size() != read.size())
        fuzz::fail("saving the templates changed how many there are");
    // One index serves both lists because their sizes were compared just above.
    for (std::size_t i = 0; i < read.size(); ++i)
        if (!sameValues(again[i], read[i]))
            fuzz::fail("a template saved does not read back the same");

    for (const labels::LabelTemplate& label : read)
        labels::removeTemplate(saved, label.name);
    // mid(8) drops the eight characters of the prefix, so "Etikett Regal" gives "Regal". Sections
    // whose rest names none of the templates read are left out of the check.
    for (const QString& section : saved.sections())
        if (section.startsWith(QLatin1String("Etikett "), Qt::CaseInsensitive) &&
            labels::findTemplate(read, section.mid(8).trimmed()))
            fuzz::fail("a removed template's section is still there");
    const std::vector<labels::LabelTemplate> left = labels::configuredTemplates(saved);
    // at() throws when fewer templates are left than are built in, so a lost one ends the run too.
    for (std::size_t i = 0; i < builtIn.size(); ++i)
        if (!sameValues(left.at(i), builtIn[i]))
            fuzz::fail("a built-in template removed is not as built in");
    return 0;
}
