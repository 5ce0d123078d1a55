/*
 * Packs values into a run of bytes and reads them back by walking from the start. encodedSize()
 * and write() must agree on each type, since put() grows the buffer by exactly that size and
 * write() checks no bounds; read() must mirror write(). A block holds neither a count nor its
 * length, so callers of get() and blockSize() must know how many values are in it.
 */
#include "db/RowCodec.h"

#include "db/DateTimeValue.h"

#include <cstdlib>
#include <cstring>

namespace db::RowCodec {

namespace {

using Tag = RawValue::Type;

// Seven bits a byte, lowest first, with the top bit set on each byte but the last: 300 becomes
// 0xAC 0x02, and getVarint() adds 0x2C and 2 << 7 to 300 again.
std::uint8_t* putVarint(std::uint8_t* p, std::uint64_t v)
{
    while (v >= 0x80) {
        *p++ = std::uint8_t(v | 0x80);
        v >>= 7;
    }
    *p++ = std::uint8_t(v);
    return p;
}

std::size_t varintSize(std::uint64_t v)
{
    std::size_t size = 1;
    for (; v >= 0x80; v >>= 7)
        ++size;
    return size;
}

std::uint64_t getVarint(const std::uint8_t*& p)
{
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        std::uint8_t b = *p++;
        v |= std::uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            return v;
    }
}

// Moves the sign to the lowest bit so that small negative numbers stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3. The right shift gives all ones for a negative number, which flips the other bits.
std::uint64_t zigzag(qint64 v)
{
    return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63);
}

qint64 unzigzag(std::uint64_t v)
{
    return qint64(v >> 1) ^ -qint64(v & 1);
}

// Reads the value at p and moves p past it.
RawValue read(const std::uint8_t*& p)
{
    RawValue v;
    v.type = Tag(*p++);
    switch (v.type) {
    case Tag::Null:
        break;
    case Tag::Integer:
    case Tag::DateTime:
        v.integer = unzigzag(getVarint(p));
        break;
    case Tag::Float:
        // Copied, not cast, because p can have any alignment here.
        std::memcpy(&v.real, p, sizeof v.real);
        p += sizeof v.real;
        break;
    case Tag::Text:
    case Tag::Blob:
        v.size = int(getVarint(p));
        v.data = reinterpret_cast<const char*>(p);
        p += v.size;
        break;
    }
    return v;
}

} // namespace

std::size_t encodedSize(const RawValue& value)
{
    switch (value.type) {
    case Tag::Null:
        return 1;
    case Tag::Integer:
    case Tag::DateTime:
        return 1 + varintSize(zigzag(value.integer));
    case Tag::Float:
        return 1 + sizeof value.real;
    case Tag::Text:
    case Tag::Blob:
        break;
    }
    return 1 + varintSize(std::uint64_t(value.size)) + std::size_t(value.size);
}

std::uint8_t* write(std::uint8_t* p, const RawValue& value)
{
    *p++ = std::uint8_t(value.type);
    switch (value.type) {
    case Tag::Null:
        break;
    case Tag::Integer:
    case Tag::DateTime:
        p = putVarint(p, zigzag(value.integer));
        break;
    case Tag::Float:
        std::memcpy(p, &value.real, sizeof value.real);
        p += sizeof value.real;
        break;
    case Tag::Text:
    case Tag::Blob:
        p = putVarint(p, std::uint64_t(value.size));
        // memcpy must not get a null pointer even for no bytes, and an empty value may carry one.
        if (value.size > 0)
            std::memcpy(p, value.data, std::size_t(value.size));
        p += value.size;
        break;
    }
    return p;
}

void put(std::vector<std::uint8_t>& out, const RawValue& value)
{
    const std::size_t start = out.size();
    // This may move the buffer, so value.data must not point into it, and the address to write at
    // is taken afterwards.
    out.resize(start + encodedSize(value));
    write(out.data() + start, value);
}

void put(std::vector<std::uint8_t>& out, const QVariant& value)
{
    RawValue raw;
    QByteArray bytes;
    // Without the null test, a null variant of a known type would be stored as 0 or an empty text.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        raw.type = Tag::Integer;
        raw.integer = value.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        raw.type = Tag::Float;
        raw.real = value.toDouble();
        break;
    case QMetaType::QDateTime:
        raw.type = Tag::DateTime;
        raw.integer = DateTimeValue::encode(value.toDateTime());
        break;
    case QMetaType::QByteArray:
        bytes = value.toByteArray();
        raw.type = Tag::Blob;
        break;
    default:
        bytes = value.toString().toUtf8();
        raw.type = Tag::Text;
    }
    raw.data = bytes.constData();
    raw.size = int(bytes.size());
    put(out, raw);
}

std::uint8_t* makeBlock(const std::vector<std::uint8_t>& out)
{
    auto* block = static_cast<std::uint8_t*>(std::malloc(out.size()));
    if (!block)
        throw std::bad_alloc();
    std::memcpy(block, out.data(), out.size());
    return block;
}

// Values differ in length, so reaching index 3 means decoding the three before it; the index is
// not checked against the end of the block.
RawValue get(const std::uint8_t* block, int index)
{
    const std::uint8_t* p = block;
    for (int i = 0; i < index; ++i)
        read(p);
    return read(p);
}

std::size_t blockSize(const std::uint8_t* block, int count)
{
    const std::uint8_t* p = block;
    for (int i = 0; i < count; ++i)
        read(p);
    return std::size_t(p - block);
}

} // namespace db::RowCodec
