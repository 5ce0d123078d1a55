#include "FuzzFile.h"

#include "app/PoTranslator.h"

// Any catalogue: loading never fails, and a catalogue that loads translates something.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PoTranslator translator;
    const bool loaded = translator.loadPo(fuzz::writeInputFile(data, size));
    if (loaded == translator.isEmpty())
        fuzz::fail("the load result disagrees with the catalogue's content");
    translator.translate("QPlatformTheme", "Cancel");
    translator.translate("QPlatformTheme", "");
    return 0;
}
