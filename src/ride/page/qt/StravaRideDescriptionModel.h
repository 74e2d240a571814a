#pragma once

#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancelToken.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/page/StravaRideDescription.h"

#include "ride/page/qt/StravaRideCard.h"
#include "ride/page/qt/StravaRideNote.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

// The Strava description choice of one ride, and what the ride page's Strava card shows of the
// ride at Strava: its status and next step, and the send it starts. The account's choice comes
// from the backend (`load`); the switch changes a draft that `commit()` makes the account's
// default and, once the ride is at Strava, the ride's own. `followExport` watches the ride's
// export until it settles. Main thread only.
class StravaRideDescriptionModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString rideID READ rideIDText CONSTANT)
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QStringList previewLines READ previewLines NOTIFY changed)
    Q_PROPERTY(bool isOn READ isOn WRITE setOn NOTIFY changed)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY changed)
    Q_PROPERTY(bool awaitingUpload READ awaitingUpload NOTIFY changed)
    // The card's status and action.
    Q_PROPERTY(tarvik::StravaRideCard card READ card NOTIFY changed)

public:
    struct Ride {
        std::string id;
        std::string title;
        std::optional<std::string> courseName;
    };
    // `client` reaches the backend; without one the choice stays unknown and the section hidden.
    // `website` is the product's address as shown.
    StravaRideDescriptionModel(std::shared_ptr<VelmoraRideSync> sync, std::shared_ptr<VelmoraClient> client, Ride ride,
                               std::string website, QObject* parent = nullptr);

    const std::string& rideID() const { return ride.id; }
    VelmoraRideSync* sync() const { return account.get(); }
    const StravaRideDescription& choice() const { return description; }
    // Unknown until read.
    std::optional<bool> autoUpload() const { return auto_; }
    bool hasPendingChange() const { return description.changed(); }

    // Reloads the connections and, with Strava connected, the account's Strava settings; any
    // failure, or an account changed meanwhile, leaves the model as it was.
    QCoro::Task<> load();
    // Refreshes the ride's export until it is uploaded or failed: every 2 s at first, then every
    // 5 s, at most 36 refreshes; ends early when nothing will happen by itself (automatic export
    // off and nothing queued). Without a backend activity it only waits. Ends on `token`.
    QCoro::Task<> followExport(CancelToken token = {});
    // The commit task of the last `commit()`, for a caller that waits for it.
    const std::optional<TaskHandle<>>& committing() const { return lastCommit; }

    QStringList previewLines() const;
    bool isOn() const { return description.isOn(); }
    void setOn(bool on);
    bool isVisible() const;
    bool awaitingUpload() const;
    StravaRideCard card() const;
    // The note for a style ("desktop", "phoneReview", "phoneSaved"); not shown for none.
    Q_INVOKABLE tarvik::StravaRideNote note(const QString& style) const;
    // Takes a changed choice as saved at once and sends it (`committing`); false when nothing
    // changed. The send only logs its failures.
    Q_INVOKABLE bool commit();
    // "Upload" and "Retry": sends the ride to Strava; a failure other than a cancel comes back
    // through `uploadFailed`. The send outlives the card.
    Q_INVOKABLE void upload();
    // Opens the ride's activity at Strava through `openURL`, https addresses only.
    Q_INVOKABLE void openActivity();

    std::function<void(const std::string& url)> openURL;

signals:
    void changed();
    void uploadFailed(const QString& message);

private:
    std::shared_ptr<VelmoraRideSync> account;
    std::shared_ptr<VelmoraClient> client;
    Ride ride;
    std::string site;
    StravaRideDescription description;
    std::optional<bool> auto_;
    std::optional<TaskHandle<>> lastCommit;

    QString rideIDText() const { return QString::fromStdString(ride.id); }
    QString titleText() const { return QString::fromStdString(ride.title); }
};

} // namespace tarvik
