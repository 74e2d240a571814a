#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "DeskRideUploadRide.h"
#include "DeskRideUploadState.h"
#include "integrations/uploads/DeskRideUpload.h"
#include "ride/recording/RideSummary.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

class RideHistoryRepository;

// What the "Rides" card of a service page lists and what each row shows: the rider's rides newest
// first, fifteen more at a time, each ride's upload state at the page's service as the page builds
// it, the failure of the last action started from a row, and one refresh of each shown ride per
// round. The page (an Intervals.icu, TrainingPeaks or Strava page model) is set from QML. Main thread.
class DeskRideUploadsLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(int round READ round WRITE setRound NOTIFY roundChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
    Q_PROPERTY(QList<tarvik::DeskRideUploadRide> rides READ shownRides NOTIFY listChanged)
    Q_PROPERTY(int shown READ shown NOTIFY listChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY listChanged)
    Q_PROPERTY(QString moreTitle READ moreTitle NOTIFY listChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    // Moves on whenever a row's state may have changed: rows read it to redraw.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static constexpr int pageSize = 15;

    explicit DeskRideUploadsLogic(QObject* parent = nullptr);

    QObject* page() const { return pageObject; }
    void setPage(QObject* value);
    int round() const { return currentRound; }
    void setRound(int value);
    bool loaded() const { return listed.has_value(); }
    QList<DeskRideUploadRide> shownRides() const;
    int shown() const { return shownCount; }
    bool hasMore() const;
    QString moreTitle() const;
    QString emptyText() const;
    int revision() const { return changes; }

    // For tests and pages built in C++: the history, the row builder and the refresher.
    void configure(std::shared_ptr<RideHistoryRepository> history, std::function<DeskRideUpload(const std::string&)> upload,
                   std::function<QCoro::Task<>(std::string)> refresh);

    // Reads the rides again and forgets which were refreshed; the number shown stays.
    Q_INVOKABLE void load();
    Q_INVOKABLE void showMore();
    // What the ride's row shows now.
    Q_INVOKABLE tarvik::DeskRideUploadState row(const QString& rideID) const;
    // Runs the row's "run" action; its failure stays with the row until the next action.
    Q_INVOKABLE void run(const QString& rideID);
    // The ride's remote state once per round and load.
    Q_INVOKABLE void refreshOnce(const QString& rideID);

signals:
    void pageChanged();
    void roundChanged();
    void listChanged();
    void revisionChanged();

private:
    void bump();
    // Takes the page's history, rows and refresher, and follows the page's changes.
    void attach();

    QPointer<QObject> pageObject;
    QMetaObject::Connection syncLink;
    int currentRound = 0;
    std::shared_ptr<RideHistoryRepository> history;
    std::function<DeskRideUpload(const std::string&)> build;
    std::function<QCoro::Task<>(std::string)> refresher;
    std::optional<std::vector<RideSummary>> listed;
    int shownCount = pageSize;
    std::set<std::string> refreshed;
    std::map<std::string, std::string> errors;
    int changes = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace tarvik
