#include "app/OpenedLinkRouter.h"

#include "app/RiderAccounts.h"
#include "diagnostics/SupportLog.h"
#include "foundation/qt/TaskHandle.h"
#include "account/client/BrowserCallback.h"
#include "events/store/DeskEventLink.h"

#include <QFileInfo>

namespace tarvik {

namespace {

void noteInSupportLog(const std::string& line)
{
    SupportLog::shared().note(SupportLog::Area::app, line);
}

} // namespace

OpenedLinkRouter::OpenedLinkRouter(RiderAccounts& riderAccounts, QObject* parent)
    : OpenedLinkRouter(riderAccounts, noteInSupportLog, parent)
{
}

OpenedLinkRouter::OpenedLinkRouter(RiderAccounts& riderAccounts, Note lines, QObject* parent)
    : QObject(parent), accounts(&riderAccounts), note(lines ? std::move(lines) : Note(noteInSupportLog))
{
    // Routed at the next turn of the event loop, once the outcome of the read (the opened rider,
    // the picker) is in place: `loading` turns false before the registry is applied.
    connect(
        &riderAccounts, &RiderAccounts::loadingChanged, this,
        [this] {
            if (!accounts || accounts->loading() || !linkWhileLoading)
                return;
            const QUrl url = *linkWhileLoading;
            linkWhileLoading.reset();
            route(url);
        },
        Qt::QueuedConnection);
}

std::string OpenedLinkRouter::logName(const QUrl& url)
{
    if (url.isLocalFile())
        return QFileInfo(url.toLocalFile()).fileName().toStdString();
    return url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toStdString();
}

void OpenedLinkRouter::open(const QUrl& url)
{
    if (!accounts)
        return;
    if (accounts->loading()) {
        if (linkWhileLoading)
            note("Opened link " + logName(*linkWhileLoading) + " dropped: a later link replaced it while the riders loaded");
        linkWhileLoading = url;
        return;
    }
    route(url);
}

void OpenedLinkRouter::route(const QUrl& url)
{
    if (accounts->openWorkoutFile(url)) {
        // The library page of the open rider (or of the next one opened) takes it up.
        note("Opened workout file " + logName(url) + " kept for the rider's library to import");
        return;
    }
    if (BrowserCallback::deliver(url))
        return;
    if (const auto event = DeskEventLink::eventID(url)) {
        DeskEventLink::shared().setPending(event);
        // Replaced by the events pages, which show the pending event, once they exist.
        note("Opened event link " + logName(url) + " kept for the rider: no page shows events yet");
        return;
    }
    // Otherwise an e-mail sign-in link, for the rider being added or the open rider.
    VelmoraRideSync* sync = nullptr;
    if (accounts->gate() == RiderAccounts::Gate::addRider)
        sync = &accounts->addRiderSync();
    else if (AppModel* model = accounts->model())
        sync = &model->velmoraSync();
    if (url.isLocalFile()) {
        // The sign-in takes links only; a file of another kind opens nothing.
        note("Opened file " + logName(url) + " not opened: only workout files (zwo, erg, mrc, fit) open in tarvik");
    } else if (!sync) {
        note("Opened link " + logName(url) + " dropped: no rider is open and no rider is being added to take it");
    } else {
        note("Opened link " + logName(url) + " handed to the sign-in");
    }
    if (!sync)
        return;
    const QPointer<VelmoraRideSync> target = sync;
    TaskHandle<>::start([target, url]() -> QCoro::Task<> {
        if (target)
            co_await target->openSignInLink(url);
    });
}

} // namespace tarvik
