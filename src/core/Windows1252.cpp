/*
 * Converts one UTF-16 unit to one byte and back, by plain value except for the bytes 0x80 to 0x9F.
 * decode() indexes HighControls for those and encode() searches the same table, which keeps the
 * two inverse.
 */
#include "core/Windows1252.h"

#include <array>

namespace core::Windows1252 {

namespace {

// 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> HighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<char> byteOf(char16_t unicode)
{
    // U+0080 to U+009F must go through the table: U+0081 stands in it and gives 0x81, but U+0080
    // gives nothing, since byte 0x80 is the euro sign.
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return char(unicode);
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == unicode)
            return char(0x80 + i);
    return std::nullopt;
}

} // namespace

QString decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

std::optional<QByteArray> encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const std::optional<char> byte = byteOf(c.unicode());
        // One character without a byte voids the whole result, so a caller never gets a shortened
        // text.
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

} // namespace core::Windows1252
