#include "FuzzFile.h"

#include "scan/Separators.h"

// Any command-line text: its escapes read without a fault, never into more characters than were typed, and a text
// without a backslash stays as it is.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString read = scan::unescaped(text);
    if (read.size() > text.size())
        fuzz::fail("escapes made the text longer");
    if (!text.contains(u'\\') && read != text)
        fuzz::fail("a text without escapes changed");
    return 0;
}
