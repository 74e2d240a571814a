#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The head of the power presets: the FTP they are shares of, whether they take a click and
// whether the settings button shows.
class RideHUDPresetPanel {
    Q_GADGET
    Q_PROPERTY(QString ftp MEMBER ftp CONSTANT)
    Q_PROPERTY(bool disabled MEMBER disabled CONSTANT)
    Q_PROPERTY(bool hasSettings MEMBER hasSettings CONSTANT)

public:
    QString ftp;
    bool disabled = false;
    bool hasSettings = false;

    bool operator==(const RideHUDPresetPanel&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDPresetPanel)
