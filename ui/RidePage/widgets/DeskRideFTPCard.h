#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the FTP suggestion widget shows: the current and suggested FTP with the watts "Accept"
// sets, the heart-rate and decoupling lines, the button's title and the closing words (empty
// where there are none).
class DeskRideFTPCard {
    Q_GADGET
    QML_VALUE_TYPE(rideFTPCard)
    Q_PROPERTY(QString current MEMBER current CONSTANT)
    Q_PROPERTY(QString suggested MEMBER suggested CONSTANT)
    Q_PROPERTY(int watts MEMBER watts CONSTANT)
    Q_PROPERTY(QString heartRate MEMBER heartRate CONSTANT)
    Q_PROPERTY(QString decoupling MEMBER decoupling CONSTANT)
    Q_PROPERTY(QString accept MEMBER accept CONSTANT)
    Q_PROPERTY(QString closing MEMBER closing CONSTANT)

public:
    QString current;
    QString suggested;
    int watts = 0;
    QString heartRate;
    QString decoupling;
    QString accept;
    QString closing;

    bool operator==(const DeskRideFTPCard&) const = default;
};

} // namespace tarvik
