#pragma once

#include "desktop/devices/DeskDeviceOptionLine.h"

#include <QMetaType>
#include <QString>

namespace tarvik {

// The card of one role on the devices board: its state ("scanning", "suggest", "connecting",
// ...; empty for no role), the device's name when one fills it, the line under it, whether the
// trainer serves it, the nearby device it suggests, and the live reading.
struct DeskDeviceSlotCard {
    Q_GADGET
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString state MEMBER state CONSTANT)
    Q_PROPERTY(bool hasTitle MEMBER hasTitle CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(bool fromTrainer MEMBER fromTrainer CONSTANT)
    Q_PROPERTY(bool hasSuggestion MEMBER hasSuggestion CONSTANT)
    Q_PROPERTY(tarvik::DeskDeviceOptionLine suggestion MEMBER suggestion CONSTANT)
    Q_PROPERTY(bool hasReading MEMBER hasReading CONSTANT)
    Q_PROPERTY(QString readingValue MEMBER readingValue CONSTANT)
    Q_PROPERTY(QString readingUnit MEMBER readingUnit CONSTANT)

public:
    QString type;
    QString state;
    bool hasTitle = false;
    QString title;
    QString line;
    bool fromTrainer = false;
    bool hasSuggestion = false;
    DeskDeviceOptionLine suggestion;
    bool hasReading = false;
    QString readingValue;
    QString readingUnit;

    bool operator==(const DeskDeviceSlotCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskDeviceSlotCard)
