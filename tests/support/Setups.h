#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

// Where several workstations meet: one SQLite file, one MariaDB server, or the nodes of the Galera cluster.
enum class Setup
{
    SqliteFile,
    MariaDb,
    Galera
};

inline const char* setupText(Setup setup)
{
    const char* names[] = {"SQLite", "MariaDB", "Galera"};
    return names[int(setup)];
}

inline std::string setupName(const ::testing::TestParamInfo<Setup>& info)
{
    return setupText(info.param);
}

inline void PrintTo(Setup setup, std::ostream* out)
{
    *out << setupText(setup);
}

} // namespace testsupport
