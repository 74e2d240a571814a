#pragma once

#include "design/DynamicColor.h"

#include <QColor>
#include <QObject>
#include <QVariantList>

#include <array>

namespace tarvik {

// What the kit's palettes for QML share: each resolves the kit's colour pairs either for the app's
// current appearance, notifying when it flips, or always in the dark one, for the screens drawn
// dark whatever the app's.
class KitPalette : public QObject {
    Q_OBJECT

public:
    enum class Scheme { followsAppearance, dark };

    explicit KitPalette(Scheme scheme, QObject* parent = nullptr);

signals:
    // The appearance flipped: every colour may read differently now. Never sent in the dark scheme.
    void appearanceChanged();

protected:
    QColor resolved(const DynamicColor& color) const;

    template<std::size_t N>
    QVariantList resolved(const std::array<DynamicColor, N>& colors) const
    {
        QVariantList out;
        for (const auto& color : colors)
            out.append(resolved(color));
        return out;
    }

private:
    Scheme scheme;
};

} // namespace tarvik
