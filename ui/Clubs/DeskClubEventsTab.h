#pragma once

#include "DeskClubEventLine.h"
#include "DeskClubRideLine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The events tab: every coming ride, then the past ones.
class DeskClubEventsTab {
    Q_GADGET
    QML_VALUE_TYPE(clubEventsTab)
    Q_PROPERTY(QList<tarvik::DeskClubEventLine> upcoming MEMBER upcoming CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubRideLine> past MEMBER past CONSTANT)

public:
    QList<DeskClubEventLine> upcoming;
    QList<DeskClubRideLine> past;

    bool operator==(const DeskClubEventsTab&) const = default;
};

} // namespace tarvik
