#pragma once

#include <QString>

namespace import {

// A name as the server's unique index on names compares it (utf8mb4_unicode_ci): case and accents ignored, blanks
// at the end ignored. Two names with the same key are the same record.
QString nameKey(const QString& name);

} // namespace import
