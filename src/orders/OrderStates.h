#pragma once

#include <QColor>
#include <QString>
#include <array>

namespace db {
class Field;
}

namespace orders {

// The states of an order (bestellen.Status) with their words, the squares that set them, and their colours.
struct OrderState
{
    int code;
    const char* text;    // shown in the status field and the grid
    const char* square;  // object name of the square that sets it
    const char* caption; // of the square
    const char* hint;    // of the square
    int colour;          // 0x00BBGGRR, low byte red
};

inline constexpr std::array<OrderState, 4> OrderStates{{
    {0, "offen", "panBestOffen", "O", "Offen", 10526975},
    {1, "bestellt", "panBestBestellt", "B", "Bestellt", 10551295},
    {2, "geliefert", "panBestGeliefert", "G", "Geliefert", 10551200},
    {3, "eingelagert", "panBestEingelagert", "E", "Eingelagert", 16752800},
}};

inline constexpr int Ordered = 1;
inline constexpr int Delivered = 2;
inline constexpr int Stored = 3;

// The colour of an integer in the form 0x00BBGGRR.
QColor colourOfBgr(int bgr);

// The state of a code: every code beyond the four (negative ones too) reads as stored.
const OrderState& stateOf(int code);

// The word of the state field's value; empty for null.
QString StatusText(const db::Field& status);
// The colour of the state field's value; `window` for null.
QColor StatusColour(const db::Field& status, const QColor& window);

} // namespace orders
