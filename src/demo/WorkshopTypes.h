#pragma once

#include <vector>

namespace demo {

// A node of the demo workshop's type tree, named by its path ("Halbleiter/Transistoren/NPN"); parents come
// before their children.
struct TypeSpec
{
    const char* path;
    const char* text;
};

const std::vector<TypeSpec>& workshopTypes();

} // namespace demo
