#include "app/OpenedLinkRouter.h"

#include "app/RiderAccounts.h"
#include "foundation/qt/TaskHandle.h"
#include "account/client/BrowserCallback.h"
#include "stubs/DeskEventLink.h"

namespace tarvik {

OpenedLinkRouter::OpenedLinkRouter(RiderAccounts& riderAccounts, QObject* parent)
    : QObject(parent), accounts(&riderAccounts)
{
    connect(&riderAccounts, &RiderAccounts::loadingChanged, this, [this] {
        if (!accounts || accounts->loading() || !linkWhileLoading)
            return;
        const QUrl url = *linkWhileLoading;
        linkWhileLoading.reset();
        route(url);
    });
}

void OpenedLinkRouter::open(const QUrl& url)
{
    if (!accounts)
        return;
    if (accounts->loading()) {
        linkWhileLoading = url;
        return;
    }
    route(url);
}

void OpenedLinkRouter::route(const QUrl& url)
{
    if (accounts->openWorkoutFile(url))
        return;
    if (BrowserCallback::deliver(url))
        return;
    if (const auto event = DeskEventLink::eventID(url)) {
        DeskEventLink::shared().setPending(event);
        return;
    }
    // Otherwise an e-mail sign-in link, for the rider being added or the open rider.
    VelmoraRideSync* sync = nullptr;
    if (accounts->gate() == RiderAccounts::Gate::addRider)
        sync = &accounts->addRiderSync();
    else if (AppModel* model = accounts->model())
        sync = &model->velmoraSync();
    if (!sync)
        return;
    const QPointer<VelmoraRideSync> target = sync;
    TaskHandle<>::start([target, url]() -> QCoro::Task<> {
        if (target)
            co_await target->openSignInLink(url);
    });
}

} // namespace tarvik
