#pragma once

#include <QString>
#include <optional>

namespace labels {

// Our own codes: TVK + a box's ID, TVL + a stock entry's ID, TVB + a component's ID, the number with at least six
// digits. Only capitals and digits without Y and Z: a scanner typing a US layout into a German one swaps Y and Z
// and turns punctuation into other characters, while these come through any layout unchanged.
struct OwnCode
{
    enum class Kind
    {
        Box,        // TVK, kiste
        StockEntry, // TVL, bauteillager
        Component   // TVB, bauteil
    };
    Kind kind = Kind::Box;
    int id = 0;

    QString text() const; // TVK000012

    // A scanned or typed text: blanks around it ignored, small letters read as capitals. Nothing for any other
    // text, a number below 1 or one too large for a key.
    static std::optional<OwnCode> parse(const QString& text);

    bool operator==(const OwnCode&) const = default;
};

QString ownCodePrefix(OwnCode::Kind kind);

} // namespace labels
