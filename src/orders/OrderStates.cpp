/*
 * Looks a stored status up in one table to get its word and colour, with null answered before the
 * lookup.
 */
#include "orders/OrderStates.h"

#include "db/Field.h"

namespace orders {

QColor colourOfBgr(int bgr)
{
    // 10551295 is 0xA0FFFF, so the result has red 255, green 255 and blue 160.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

const OrderState& stateOf(int code)
{
    for (const OrderState& state : OrderStates)
        if (state.code == code)
            return state;
    return OrderStates[Stored];
}

QString StatusText(const db::Field& status)
{
    return status.isNull() ? QString() : QString::fromUtf8(stateOf(status.asInteger()).text);
}

QColor StatusColour(const db::Field& status, const QColor& window)
{
    return status.isNull() ? window : colourOfBgr(stateOf(status.asInteger()).colour);
}

} // namespace orders
