#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The colour pair of a rider's accent as 24-bit sRGB values (0xRRGGBB) for the light and the dark
// appearance; QML resolves a tone with VelmoraPalette.dynamic(light, dark). A pair left unset
// (`isSet()` false, as a default one is) stands for the brand colour: no rider to colour.
class RiderAccentPair {
    Q_GADGET
    QML_VALUE_TYPE(riderAccentPair)
    Q_PROPERTY(int primaryLight MEMBER primaryLight CONSTANT)
    Q_PROPERTY(int primaryDark MEMBER primaryDark CONSTANT)
    Q_PROPERTY(int secondaryLight MEMBER secondaryLight CONSTANT)
    Q_PROPERTY(int secondaryDark MEMBER secondaryDark CONSTANT)

public:
    constexpr RiderAccentPair() = default;
    constexpr RiderAccentPair(int primaryLight, int primaryDark, int secondaryLight, int secondaryDark)
        : primaryLight(primaryLight), primaryDark(primaryDark), secondaryLight(secondaryLight),
          secondaryDark(secondaryDark), set(true)
    {
    }

    // A call rather than a property, so the pair reads as its four tones wherever it is listed.
    Q_INVOKABLE bool isSet() const { return set; }

    int primaryLight = 0;
    int primaryDark = 0;
    int secondaryLight = 0;
    int secondaryDark = 0;

    bool operator==(const RiderAccentPair&) const = default;

private:
    bool set = false;
};

} // namespace tarvik
