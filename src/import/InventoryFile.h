#pragma once

#include "import/InventoryList.h"

namespace import {

// The two file forms of the inventory list (see writeInventoryList), with the list's column names as header.
void writeInventoryCsv(const std::vector<InventoryRow>& rows, const QString& fileName);
void writeInventoryXlsx(const std::vector<InventoryRow>& rows, const QString& fileName);

} // namespace import
