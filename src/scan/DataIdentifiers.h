#pragma once

#include "scan/SupplierCode.h"

#include <QStringList>
#include <optional>

namespace scan {

// A field of a code built of data identifiers (ANSI MH10.8.2): up to three digits and a capital, then the value.
// "30PABC-ND" is 30P with "ABC-ND"; "Q100" is Q with "100".
std::optional<CodeField> identifiedField(const QString& part);

// The identifiers the supplier codes use: P, 1P, 30P, K, 1K, 10K, 11K, 4K, 14K, Q, 9D, 10D, 1T, 4L, 1V, 11Z to 20Z.
bool isKnownIdentifier(const QString& key);

// Splits `text` at `separator` only where a known identifier follows: where a separator also stands in values
// (a "]" typed for a lost group separator, a blank), a value keeps it.
QStringList splitWhereIdentifierFollows(const QString& text, QChar separator);

// The supplier code's fields filled in from data identifiers, as the ECIA labels and TME's older DataMatrix use
// them. `supplier` decides what P is: Mouser's is the customer's own number.
void fillFromIdentifiers(SupplierCode& code);

} // namespace scan
