#pragma once

#include "db/Connection.h"

#include <cstdint>
#include <vector>

namespace db {

// A fetched row kept as one malloc'ed block: per value a type byte and its bytes (integers as zigzag
// varints, doubles as 8 bytes, texts and blobs as a varint length and the bytes, date-times as varints),
// so 100,000 rows cost little more than their text. Values are decoded on access.
namespace RowCodec {

void put(std::vector<std::uint8_t>& out, const RawValue& value);
// The same in two steps, for a row written straight into its block: the bytes a value takes, and the value
// written at p (returns the end of it).
std::size_t encodedSize(const RawValue& value);
std::uint8_t* write(std::uint8_t* p, const RawValue& value);
void put(std::vector<std::uint8_t>& out, const QVariant& value);

// A block of its own holding the bytes (free with std::free); its size is out.size().
std::uint8_t* makeBlock(const std::vector<std::uint8_t>& out);

// The value at an index; text and blob data point into the block.
RawValue get(const std::uint8_t* block, int index);
std::size_t blockSize(const std::uint8_t* block, int count);

} // namespace RowCodec

} // namespace db
