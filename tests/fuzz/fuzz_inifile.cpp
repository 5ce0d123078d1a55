#include "FuzzFile.h"

#include "core/IniFile.h"

#include <QFile>
#include <stdexcept>

// Any file content: reading never fails, a written value reads back, and the file written back reads
// as the same text (so that a second start changes nothing the first did not).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString fileName = fuzz::writeInputFile(data, size);
    core::IniFile ini(fileName);
    ini.readInteger(QStringLiteral("Main"), QStringLiteral("Left"), 0);
    ini.readString(QStringLiteral("DB"), QStringLiteral("Password"), QString());

    const QString protocol = QStringLiteral("sqlite-3");
    ini.writeString(QStringLiteral("DB"), QStringLiteral("Protocol"), protocol);
    ini.writeInteger(QStringLiteral("Main"), QStringLiteral("Top"), -12);
    if (ini.readString(QStringLiteral("DB"), QStringLiteral("Protocol"), QString()) != protocol)
        fuzz::fail("a written value does not read back");
    if (!ini.updateFile())
        fuzz::fail("the file cannot be written back");

    // A value of any characters: on one line it reads back as written (blanks stripped); with a line break it
    // is refused and the file stays as it was.
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).left(40);
    const QString before = ini.text();
    try {
        ini.writeString(QStringLiteral("Stückliste"), QStringLiteral("Datei1"), value);
        if (!core::IniFile::holdsOnOneLine(value))
            fuzz::fail("a value with a line break was written");
        if (ini.readString(QStringLiteral("Stückliste"), QStringLiteral("Datei1"), QString()) != value.trimmed())
            fuzz::fail("a value on one line does not read back");
    } catch (const std::invalid_argument&) {
        if (core::IniFile::holdsOnOneLine(value) || ini.text() != before)
            fuzz::fail("a value was refused wrongly, or its refusal changed the file");
    }
    if (!ini.updateFile())
        fuzz::fail("the file cannot be written back");

    const core::IniFile again(fileName);
    if (again.readString(QStringLiteral("DB"), QStringLiteral("Protocol"), QString()) != protocol ||
        again.readInteger(QStringLiteral("Main"), QStringLiteral("Top"), 0) != -12)
        fuzz::fail("a written value does not read back from the file");
    if (again.text() != ini.text())
        fuzz::fail("the file written back reads as another text");
    return 0;
}
