/*
 * Holds one step's texts and whether it is done, filled in overviewCard from the page's `steps`.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One of a new club's first steps.
class DeskClubStepLine {
    Q_GADGET
    QML_VALUE_TYPE(clubStepLine)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool done MEMBER done CONSTANT)

public:
    // Filled by position: title first, then subtitle, then `done`.
    QString title;
    QString subtitle;
    bool done = false;

    bool operator==(const DeskClubStepLine&) const = default;
};

} // namespace tarvik
