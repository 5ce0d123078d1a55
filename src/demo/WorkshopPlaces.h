#pragma once

#include <vector>

namespace demo {

// An invented supplier: no real company.
struct SupplierSpec
{
    const char* name; // the short name of the pick lists
    const char* company;
    const char* street;
    const char* postcode;
    const char* town;
    const char* contact;
    const char* phone;
    const char* domain; // under .example, a name reserved for examples
    const char* customerNumber;
    const char* orderPrefix; // how this supplier's order numbers begin
};

struct BoxSpec
{
    const char* name;
    const char* place;
    const char* size;
};

const std::vector<SupplierSpec>& workshopSuppliers();
const std::vector<BoxSpec>& workshopBoxes();

} // namespace demo
