#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Targets whose parser reads a file by name get the input written to a file of this process.
QString writeInputFile(const uint8_t* data, size_t size);

// Stops the run with the target's finding; libFuzzer and the replay both report an abort as a fault.
[[noreturn]] void fail(const char* what);

} // namespace fuzz
