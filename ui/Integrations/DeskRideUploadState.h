#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What one row of a "Rides" card shows of its ride's upload at the page's service: the state's
// label and detail, its tone (0 done, 1 failed, 4 quiet), whether the service works on it, the
// one action ("run", "open" or none) with its title and address, and the failure of the last
// action started from the row.
class DeskRideUploadState {
    Q_GADGET
    QML_VALUE_TYPE(rideUploadState)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(int tone MEMBER tone CONSTANT)
    Q_PROPERTY(bool working MEMBER working CONSTANT)
    Q_PROPERTY(QString actionKind MEMBER actionKind CONSTANT)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString error MEMBER error CONSTANT)

public:
    QString label;
    QString detail;
    int tone = 4;
    bool working = false;
    QString actionKind; // "run", "open" or empty
    QString actionTitle;
    QString url;
    QString error; // empty: the last action did not fail

    bool operator==(const DeskRideUploadState&) const = default;
};

} // namespace tarvik
