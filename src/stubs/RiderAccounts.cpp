#include "stubs/RiderAccounts.h"

#include <chrono>

namespace tarvik {

RiderAccounts::RiderAccounts(std::shared_ptr<SecureStringStore> secure, std::optional<std::shared_future<void>> ready,
                             std::shared_ptr<VelmoraServing> service, InstallIdentity installIdentity, QObject* parent)
    : QObject(parent), secure(std::move(secure)), service(std::move(service)),
      installIdentity(std::move(installIdentity)), ready(std::move(ready))
{
    if (!this->ready || !this->ready->valid()) {
        load();
        return;
    }
    // The warm-up finishes on its own thread; polling its future here keeps the load on the main
    // thread and needs no cross-thread call into an object that may be gone by then.
    isLoading = true;
    readyPoll.setInterval(10);
    connect(&readyPoll, &QTimer::timeout, this, [this] {
        if (this->ready->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        readyPoll.stop();
        load();
    });
    readyPoll.start();
}

void RiderAccounts::load()
{
    setLoading(false);
}

void RiderAccounts::setLoading(bool value)
{
    if (isLoading == value)
        return;
    isLoading = value;
    emit loadingChanged();
}

} // namespace tarvik
