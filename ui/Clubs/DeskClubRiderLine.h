/*
 * Holds the texts for a rider's row, filled in overviewCard from the page's `riding` list.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A member riding now, with the course line.
class DeskClubRiderLine {
    Q_GADGET
    QML_VALUE_TYPE(clubRiderLine)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)

public:
    // Filled by position, so keep this order in step with overviewCard.
    QString id;
    QString name;
    QString initials;
    QString line;

    bool operator==(const DeskClubRiderLine&) const = default;
};

} // namespace tarvik
