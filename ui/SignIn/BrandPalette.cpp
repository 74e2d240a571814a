/*
 * Answers colour names with fixed light or dark values and supplies the ellipses from which the
 * flare is painted and masked. Colours and coloured glows are built anew on each call, while the
 * mask is built once and handed out by reference. The mask's ellipses repeat the centres and radii
 * of the coloured glows in reverse order, so a change to one geometry belongs in the other too.
 */
#include "BrandPalette.h"

namespace tarvik {

namespace {

QColor rgb(int r, int g, int b, qreal alpha = 1)
{
    QColor c(r, g, b);
    c.setAlphaF(alpha);
    return c;
}

// Zeroes the alpha alone, so a rim stop keeps the hue of the tint it fades from.
QColor clear(QColor color)
{
    color.setAlphaF(0);
    return color;
}

} // namespace

QColor BrandPalette::color(const QString& name, bool dark)
{
    if (name == QLatin1String("canvas"))
        return dark ? rgb(11, 8, 20) : rgb(247, 246, 251);
    if (name == QLatin1String("googleBackground"))
        return dark ? rgb(19, 19, 20) : rgb(255, 255, 255);
    if (name == QLatin1String("googleForeground"))
        return dark ? rgb(227, 227, 227) : rgb(31, 31, 31);
    if (name == QLatin1String("googleBorder"))
        return dark ? rgb(142, 145, 143) : rgb(116, 119, 117);
    if (name == QLatin1String("appleBackground"))
        return dark ? rgb(253, 253, 253) : rgb(17, 17, 17);
    if (name == QLatin1String("appleForeground"))
        return dark ? rgb(17, 17, 17) : rgb(255, 255, 255);
    return QColor(Qt::transparent);
}

std::vector<BrandPalette::Glow> BrandPalette::flareGlows(bool dark)
{
    const QColor tint1 = dark ? rgb(181, 140, 255, 1) : rgb(196, 162, 255, 0.75);
    const QColor tint2 = dark ? rgb(127, 79, 209, 0.8) : rgb(164, 124, 237, 0.54);
    const QColor tint3 = dark ? rgb(79, 70, 229, 0.85) : rgb(135, 134, 246, 0.52);
    const QColor tint4 = dark ? rgb(209, 110, 224, 0.6) : rgb(233, 162, 238, 0.44);
    // The widest glow comes last and lies over the smaller two. On an area 1000 wide its
    // horizontal radius is 440, so tint2 is reached 176 from the centre.
    return {
        {{0.42, 0.64}, {0.22, 0.24}, {{0, tint4}, {1, clear(tint4)}}},
        {{0.6, 0.4}, {0.3, 0.32}, {{0, tint3}, {1, clear(tint3)}}},
        {{0.5, 0.52}, {0.44, 0.46}, {{0, tint1}, {0.4, tint2}, {1, clear(tint2)}}},
    };
}

const std::vector<BrandPalette::Glow>& BrandPalette::flareMask()
{
    static const std::vector<Glow> mask = [] {
        const QColor black(0, 0, 0);
        const QColor none = clear(black);
        return std::vector<Glow> {
            {{0.5, 0.52}, {0.44, 0.46}, {{0.45, black}, {1, none}}},
            {{0.6, 0.4}, {0.3, 0.32}, {{0.35, black}, {1, none}}},
            {{0.42, 0.64}, {0.22, 0.24}, {{0.25, black}, {1, none}}},
        };
    }();
    return mask;
}

} // namespace tarvik
