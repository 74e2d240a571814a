#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the start-pen overlay shows at a moment: its view ("none", "banner", "callUp", "line",
// "count" or "go"), how far down it stands, and the texts that view shows (empty where it shows
// none).
class DeskPenState {
    Q_GADGET
    QML_VALUE_TYPE(deskPenState)
    Q_PROPERTY(QString view MEMBER view CONSTANT)
    Q_PROPERTY(int top MEMBER top CONSTANT)
    Q_PROPERTY(QString eyebrow MEMBER eyebrow CONSTANT)
    Q_PROPERTY(QString clock MEMBER clock CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(QString warmUpLine MEMBER warmUpLine CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(QString count MEMBER count CONSTANT)

public:
    QString view = QStringLiteral("none");
    int top = 214;
    QString eyebrow;
    QString clock;
    double progress = 0; // of the warm-up, 0 to 1
    QString warmUpLine;
    QString note;
    QString count;

    bool operator==(const DeskPenState&) const = default;
};

} // namespace tarvik
