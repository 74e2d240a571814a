/*
 * Resolves the desktop palette's pairs and tones for the appearance in force at each call. Names
 * and raw colour values from QML are turned into the design code's types first, then go through
 * resolved().
 */
#include "DeskColors.h"

namespace tarvik {

DeskColors::DeskColors(QObject* parent) : KitPalette(Scheme::followsAppearance, parent) {}

DeskColors* DeskColors::create(QQmlEngine*, QJSEngine*)
{
    // One per engine; it follows whichever appearance is current when it is made.
    return new DeskColors;
}

QVariantList DeskColors::dayZones() const { return resolved(Desk::dayZones()); }

QColor DeskColors::tone(const QString& name) const
{
    static const std::pair<const char*, DesignTone> tones[] = {
        {"success", DesignTone::success},
        {"danger", DesignTone::danger},
        {"warning", DesignTone::warning},
        {"brand", DesignTone::brand},
        {"muted", DesignTone::muted},
    };
    for (const auto& [text, tone] : tones) {
        if (name == QLatin1String(text))
            return resolved(Desk::tone(tone));
    }
    return resolved(Desk::tone(DesignTone::muted));
}

QVariantList DeskColors::dashPattern() const
{
    QVariantList out;
    for (double length : Desk::dash().dash)
        out.append(length / Desk::dash().lineWidth);
    return out;
}

QColor DeskColors::dynamic(uint light, uint dark, qreal alpha, qreal darkAlpha) const
{
    // A negative darkAlpha stands for "not given"; 0 is a real value and makes the dark side fully
    // transparent.
    return resolved(Desk::dynamic(light, dark, alpha, darkAlpha >= 0 ? std::optional<double>(darkAlpha) : std::nullopt));
}

} // namespace tarvik
