#include "db/RowCodec.h"

#include "db/DateTimeValue.h"

#include <cstdlib>
#include <cstring>

namespace db::RowCodec {

namespace {

using Tag = RawValue::Type;

// A value's tag and varint length fit in this; put() writes into room of that size and then cuts the rest.
constexpr std::size_t MaxHead = 1 + 10;

std::uint8_t* putVarint(std::uint8_t* p, std::uint64_t v)
{
    while (v >= 0x80) {
        *p++ = std::uint8_t(v | 0x80);
        v >>= 7;
    }
    *p++ = std::uint8_t(v);
    return p;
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

// Each row of a result passes here for every value: one resize and plain stores instead of a push_back per byte.
void put(std::vector<std::uint8_t>& out, const RawValue& value)
{
    const bool bytes = value.type == Tag::Text || value.type == Tag::Blob;
    const std::size_t start = out.size();
    out.resize(start + MaxHead + (bytes ? std::size_t(value.size) : sizeof value.real));
    std::uint8_t* p = out.data() + start;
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
        if (value.size > 0)
            std::memcpy(p, value.data, std::size_t(value.size));
        p += value.size;
        break;
    }
    out.resize(std::size_t(p - out.data()));
}

void put(std::vector<std::uint8_t>& out, const QVariant& value)
{
    RawValue raw;
    QByteArray bytes;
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
