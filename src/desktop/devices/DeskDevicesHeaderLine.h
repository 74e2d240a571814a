#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The devices page's title and the line under it (empty for none).
struct DeskDevicesHeaderLine {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)

public:
    QString title;
    QString subtitle;

    bool operator==(const DeskDevicesHeaderLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskDevicesHeaderLine)
