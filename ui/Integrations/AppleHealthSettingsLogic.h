#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "integrations/health/StoreAppleHealthWriter.h"

namespace tarvik {

// What the health settings section reads of the rider's health writer, and its four actions. The
// page keeps nothing of its own: every property follows the writer. Main thread.
class AppleHealthSettingsLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* writer READ writerObject WRITE setWriter NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool enabling READ enabling NOTIFY changed)
    Q_PROPERTY(bool retrying READ retrying NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)
    Q_PROPERTY(int pastRideCount READ pastRideCount NOTIFY changed)
    // The counts as whole numbers with the display locale's grouping ("1,234").
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY changed)
    Q_PROPERTY(QString pastRideText READ pastRideText NOTIFY changed)
    Q_PROPERTY(QString lastError READ lastError NOTIFY changed)

public:
    // Refreshes the writer each time the app becomes active again, for instance after the rider
    // changed the app's access to the health store elsewhere.
    explicit AppleHealthSettingsLogic(QObject* parent = nullptr);

    QObject* writerObject() const { return writer; }
    void setWriter(QObject* value);
    bool enabled() const { return writer && writer->isEnabled(); }
    bool enabling() const { return writer && writer->isEnabling(); }
    bool retrying() const { return writer && writer->isRetrying(); }
    int pendingCount() const { return writer ? writer->pendingCount() : 0; }
    int pastRideCount() const { return writer ? writer->pastRideCount() : 0; }
    QString pendingText() const { return count(pendingCount()); }
    QString pastRideText() const { return count(pastRideCount()); }
    QString lastError() const;

    Q_INVOKABLE void refresh();
    // Each a task that runs to its end, even when the page goes away.
    Q_INVOKABLE void setEnabled(bool on);
    Q_INVOKABLE void addPastRides();
    Q_INVOKABLE void retryPending();

    static QString count(int value);

signals:
    void changed();

private:
    QPointer<StoreAppleHealthWriter> writer;
};

} // namespace tarvik
