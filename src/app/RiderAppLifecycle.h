#pragma once

#include "app/AppModel.h"
#include "foundation/qt/TaskHandle.h"
#include "account/RiderDetails.h"
#include "account/VelmoraSession.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class RiderAccounts;

// Ties one opened rider's model to the life of the app window: while the app is active it syncs
// every 30 s (the first pass at once), going inactive or to the background stops that, going to
// the background also secures the ride and flushes the support log stream, and account changes
// reach the rider accounts. Made with the model by the rider root view; main thread only.
class RiderAppLifecycle final : public QObject {
    Q_OBJECT
    friend struct RiderAppLifecycleInternals;

public:
    enum class Phase { active, inactive, background };
    Q_ENUM(Phase)

    static constexpr double syncInterval = 30.0;

    struct AccountSignature {
        std::optional<VelmoraSession> session;
        RiderDetails details;
        std::optional<std::string> syncableAccount;
        bool operator==(const AccountSignature&) const = default;
    };

    explicit RiderAppLifecycle(std::shared_ptr<AppModel> model, QObject* parent = nullptr);
    ~RiderAppLifecycle() override;

    // Set by the creator after construction; held weakly.
    void setAccounts(RiderAccounts* accounts);

    // Each time the rider's app view appears.
    QCoro::Task<> opened();
    // Each time the view appears, with the window's phase, and on every change of it.
    void enter(Phase phase);
    // The window's state as the phase: hidden or suspended is the background, active is active,
    // anything else inactive.
    Q_INVOKABLE void enterApplicationState(Qt::ApplicationState state);
    // `opened()` in a task of its own, for the view (RootViewLogic). From the first appearance on, the lifecycle
    // also follows the account signature itself and calls `accountChanged()` on each change.
    Q_INVOKABLE void appeared();
    // Whenever `accountSignature()` changes after the first appearance.
    Q_INVOKABLE void accountChanged();
    // The view went away: the loop ends.
    Q_INVOKABLE void disappeared();

    AccountSignature accountSignature() const;
    const std::optional<Phase>& phase() const { return current; }
    const std::shared_ptr<AppModel>& model() const { return rider; }

private:
    void startSyncLoop();
    void noteSignature();
    void stopSyncLoop();

    std::shared_ptr<AppModel> rider;
    std::optional<Phase> current;
    std::optional<TaskHandle<>> syncLoop;
    std::optional<std::string> syncedAccount;
    QPointer<RiderAccounts> riders;
    std::optional<AccountSignature> lastSignature; // set at the first appearance
};

} // namespace tarvik
