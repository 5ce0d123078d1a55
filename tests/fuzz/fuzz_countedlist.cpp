#include "FuzzFile.h"

#include "stockpage/CountedList.h"

// Any bytes as a count list read back, as CSV and as .xlsx: refused with a German message, or lines whose keys and
// quantities are in range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& fileName : {QStringLiteral("Zählliste.csv"), QStringLiteral("Zählliste.xlsx")})
        try {
            for (const stockpage::Counted& counted : stockpage::readCountedFile(bytes, fileName))
                if (counted.stockEntry < 1 || counted.quantity < 0 || counted.quantity > 1000000000)
                    fuzz::fail("a key or quantity out of range was read");
        } catch (const stockpage::CountListError& error) {
            if (error.message().isEmpty())
                fuzz::fail("a refusal without a message");
        }
    return 0;
}
