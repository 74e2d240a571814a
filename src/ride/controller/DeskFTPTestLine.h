#pragma once

// Qt first: moc misreads <concepts> (through FTPTestResult.h) when it comes before any Qt header.
#include <QMetaType>
#include <QObject>
#include <QString>

#include "training/FTPTestResult.h"

namespace tarvik {

// The result an FTP-test dialog shows: which test ("ramp" or "twentyMinute"), the measured
// effort in watts and the estimate.
class DeskFTPTestLine {
    Q_GADGET
    Q_PROPERTY(QString method MEMBER method CONSTANT)
    Q_PROPERTY(double effortWatts MEMBER effortWatts CONSTANT)
    Q_PROPERTY(int watts MEMBER watts CONSTANT)

public:
    QString method = QStringLiteral("ramp");
    double effortWatts = 0;
    int watts = 0;

    static DeskFTPTestLine of(const FTPTestResult& result);
    FTPTestResult result() const;
    bool operator==(const DeskFTPTestLine&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskFTPTestLine)
