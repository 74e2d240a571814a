#pragma once

#include "diagnostics/InstallIdentity.h"
#include "foundation/SecureStringStore.h"
#include "stubs/VelmoraServing.h"

#include <QObject>
#include <QTimer>

#include <future>
#include <memory>
#include <optional>

namespace tarvik {

// The process-wide model of the local riders. Until the rider registry is built this holds only
// the loading state the main window needs.
class RiderAccounts : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int riderCount READ riderCount NOTIFY ridersChanged)

public:
    // `ready`, when valid, must finish before the registry may be read; the registry then loads
    // on the main thread as soon as it has.
    RiderAccounts(std::shared_ptr<SecureStringStore> secure, std::optional<std::shared_future<void>> ready,
                  std::shared_ptr<VelmoraServing> service, InstallIdentity installIdentity, QObject* parent = nullptr);

    bool loading() const { return isLoading; }
    int riderCount() const { return 0; }
    void load();

signals:
    void loadingChanged();
    void ridersChanged();

private:
    void setLoading(bool value);

    std::shared_ptr<SecureStringStore> secure;
    std::shared_ptr<VelmoraServing> service;
    InstallIdentity installIdentity;
    std::optional<std::shared_future<void>> ready;
    QTimer readyPoll;
    bool isLoading = false;
};

} // namespace tarvik
