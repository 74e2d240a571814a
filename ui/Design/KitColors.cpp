/*
 * Resolves the kit's named colours for an appearance and does small colour arithmetic, keeping no
 * state between calls.
 */
#include "KitColors.h"

#include "KitColor.h"

#include "design/DeskButtonStyle.h"
#include "design/SystemColors.h"

#include <array>

namespace tarvik {

QColor KitColors::standard(Standard name, bool dark) const
{
    // The order must follow the Standard enum, whose value is the index: Blue is 3 and picks the
    // fourth entry.
    static constexpr std::array<DynamicColor, 6> colours {SystemColors::red, SystemColors::orange, SystemColors::pink,
                                                          SystemColors::blue, SystemColors::cyan, SystemColors::green};
    const auto index = static_cast<std::size_t>(name);
    // A number outside the enum gives red instead of a read past the array; a negative one turns
    // into a huge index and is caught too.
    return toQColor(index < colours.size() ? colours[index] : SystemColors::red, dark);
}

QColor KitColors::material(bool dark) const
{
    return toQColor(DeskButtonStyle::ultraThinMaterial, dark);
}

QColor KitColors::glassBacking() const
{
    return toQColor(DeskButtonStyle::glassBacking, false);
}

QColor KitColors::brightened(const QColor& color, qreal amount) const
{
    // The namespace is needed: unqualified, the name would find this method and call itself
    // without end.
    return tarvik::brightened(color, amount);
}

QColor KitColors::withOpacity(const QColor& color, qreal opacity) const
{
    QColor out = color;
    out.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return out;
}

} // namespace tarvik
