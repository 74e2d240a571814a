#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The badge of an event's host: `kind` is "rider" (initials), "club" (initials, colour and
// logo), "service", or empty while the lists hold no such club.
class DeskEventHostBadgeRow {
    Q_GADGET
    QML_VALUE_TYPE(eventHostBadge)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString logo MEMBER logo CONSTANT)

public:
    QString kind;
    QString initials;
    QColor color;
    QString logo;

    bool operator==(const DeskEventHostBadgeRow&) const = default;
};

} // namespace tarvik
