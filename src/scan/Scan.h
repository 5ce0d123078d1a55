#pragma once

#include "labels/OwnCode.h"
#include "scan/SupplierCode.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace scan {

// What a scanned text is: one of our own codes, a supplier's code, or neither.
struct Scan
{
    enum class Kind
    {
        Own,
        Supplier,
        Unknown
    };
    Kind kind = Kind::Unknown;
    QString text; // as scanned, separators as control characters
    labels::OwnCode own;
    SupplierCode supplier;
};

// Tries our codes first, then the supplier formats.
Scan readScan(const QString& scanned);

// The fields read, one "Name: value" line each, as the scan window and teilvorrat-scan show them.
QStringList describedFields(const SupplierCode& code);

} // namespace scan
