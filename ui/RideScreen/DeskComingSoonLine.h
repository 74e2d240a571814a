#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One teaser of the coming-soon page: its icon, title and the line under it.
class DeskComingSoonLine {
    Q_GADGET
    QML_VALUE_TYPE(deskComingSoonLine)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)

public:
    QString id;
    QString icon;
    QString title;
    QString detail;

    bool operator==(const DeskComingSoonLine&) const = default;
};

} // namespace tarvik
