#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One power preset of the presets card: its slot, its percent of FTP, its watts and zone (from 0),
// the watts as shown and the label its percent field reads out.
class DeskPresetRow {
    Q_GADGET
    QML_VALUE_TYPE(deskPresetRow)
    Q_PROPERTY(int slot MEMBER slot CONSTANT)
    Q_PROPERTY(int percent MEMBER percent CONSTANT)
    Q_PROPERTY(int watts MEMBER watts CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)
    Q_PROPERTY(QString wattsText MEMBER wattsText CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    int slot = 0;
    int percent = 0;
    int watts = 0;
    int zone = 0;
    QString wattsText;
    QString label;

    bool operator==(const DeskPresetRow&) const = default;
};

} // namespace tarvik
