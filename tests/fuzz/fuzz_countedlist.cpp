#include "FuzzFile.h"

#include "stockpage/CountedList.h"

// Any bytes as a count list read back: refused with a German message, or lines whose keys and quantities are in
// range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        for (const stockpage::Counted& counted : stockpage::readCountedList(bytes))
            if (counted.stockEntry < 1 || counted.quantity < 0 || counted.quantity > 1000000000)
                fuzz::fail("a key or quantity out of range was read");
    } catch (const stockpage::CountListError& error) {
        if (error.message().isEmpty())
            fuzz::fail("a refusal without a message");
    }
    return 0;
}
