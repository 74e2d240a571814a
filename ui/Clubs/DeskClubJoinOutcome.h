#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What came of the join sheet's last request: none yet (`answered` false), sent (the
// club's name in `text`) or refused (why in `text`).
class DeskClubJoinOutcome {
    Q_GADGET
    QML_VALUE_TYPE(clubJoinOutcome)
    Q_PROPERTY(bool answered MEMBER answered CONSTANT)
    Q_PROPERTY(bool requested MEMBER requested CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    bool answered = false;
    bool requested = false;
    QString text;

    bool operator==(const DeskClubJoinOutcome&) const = default;
};

} // namespace tarvik
