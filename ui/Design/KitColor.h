#pragma once

#include "design/DynamicColor.h"

#include <QColor>

namespace tarvik {

// A kit colour as Qt draws it, for one appearance.
inline QColor toQColor(const DesignColor& color)
{
    return QColor::fromRgbF(static_cast<float>(color.red()), static_cast<float>(color.green()),
                            static_cast<float>(color.blue()), static_cast<float>(color.alpha));
}

inline QColor toQColor(const DynamicColor& color, bool dark)
{
    return toQColor(color.resolve(dark));
}

// Brightness raised by `amount` on each channel, as the hover look of buttons does.
inline QColor brightened(const QColor& color, double amount)
{
    if (amount == 0)
        return color;
    const auto hold = [](double v) { return static_cast<float>(v < 0 ? 0 : (v > 1 ? 1 : v)); };
    return QColor::fromRgbF(hold(color.redF() + amount), hold(color.greenF() + amount), hold(color.blueF() + amount),
                            color.alphaF());
}

} // namespace tarvik
