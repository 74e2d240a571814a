#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace tarvik {

// One device choice of a role as its row shows it: the device, where it comes from ("paired",
// "trainer", "nearby"), whether it is in use, its signal in bars, whether a paired one is out of
// reach, whether it is the trainer standing in for the role, whether it is switched on, the
// roles it also serves, its note and the accessibility label of its "Use".
struct DeskDeviceOptionLine {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString source MEMBER source CONSTANT)
    Q_PROPERTY(bool inUse MEMBER inUse CONSTANT)
    Q_PROPERTY(int bars MEMBER bars CONSTANT)
    Q_PROPERTY(bool notNearby MEMBER notNearby CONSTANT)
    Q_PROPERTY(bool standIn MEMBER standIn CONSTANT)
    Q_PROPERTY(bool active MEMBER active CONSTANT)
    Q_PROPERTY(QList<QString> roles MEMBER roles CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString useLabel MEMBER useLabel CONSTANT)

public:
    QString id;
    QString name;
    QString source;
    bool inUse = false;
    int bars = 0;
    bool notNearby = false;
    bool standIn = false;
    bool active = false;
    QStringList roles;
    QString detail;
    QString useLabel;

    bool operator==(const DeskDeviceOptionLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskDeviceOptionLine)
