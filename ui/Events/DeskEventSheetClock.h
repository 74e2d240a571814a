#pragma once

#include "DeskSignUpButtonRow.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What of the open event's sheet follows the clock: the countdown (a running clock under a
// day, else a day), the status line, the sign-up row, the dates, the cancel question and the
// invitation's text. Empty while no sheet is open.
class DeskEventSheetClock {
    Q_GADGET
    QML_VALUE_TYPE(eventSheetClock)
    Q_PROPERTY(QString countdown MEMBER countdown CONSTANT)
    Q_PROPERTY(QString countdownLabel MEMBER countdownLabel CONSTANT)
    Q_PROPERTY(bool countdownClock MEMBER countdownClock CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(tarvik::DeskSignUpButtonRow action MEMBER action CONSTANT)
    Q_PROPERTY(QString dateAndTimes MEMBER dateAndTimes CONSTANT)
    Q_PROPERTY(QString cancelTitle MEMBER cancelTitle CONSTANT)
    Q_PROPERTY(QString shareText MEMBER shareText CONSTANT)

public:
    QString countdown;
    QString countdownLabel;
    bool countdownClock = false;
    QString status;
    DeskSignUpButtonRow action;
    QString dateAndTimes;
    QString cancelTitle;
    QString shareText;

    bool operator==(const DeskEventSheetClock&) const = default;
};

} // namespace tarvik
