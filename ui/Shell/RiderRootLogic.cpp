#include "RiderRootLogic.h"

#include "Design/TimedScript.h"
#include "Riders/RiderAccentColors.h"

#include "app/AppScreen.h"
#include "app/RiderAccounts.h"
#include "diagnostics/ReviewFlags.h"
#include "diagnostics/RunEnvironment.h"
#include "foundation/Scheduler.h"
#include "foundation/StoredDataNotices.h"

#include <QCoreApplication>

#include <vector>

namespace tarvik {

namespace {

QString text(const std::optional<std::string>& value)
{
    return value ? QString::fromStdString(*value) : QString();
}

// The logics of the windows up now, which hear the stores' notices. Main thread only.
std::vector<RiderRootLogic*>& listeners()
{
    static std::vector<RiderRootLogic*> logics;
    return logics;
}

// Brings the stores' notices, posted on any thread, to the main thread, through an object that
// lives for the process, so a post never reaches an object that is gone. The listener is set
// again by every window that opens: one set once would stay lost after anything reset it.
void relayStoredNotices()
{
    static QObject* const relay = [] {
        auto* made = new QObject;
        made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    StoredDataNotices::shared().listen([made = relay] {
        QMetaObject::invokeMethod(
            made, [] {
                if (!listeners().empty())
                    listeners().front()->followStoredNotices();
            },
            Qt::QueuedConnection);
    });
}

} // namespace

RiderRootLogic::RiderRootLogic(QObject* parent) : AccountsLogic(parent)
{
    relayStoredNotices();
    listeners().push_back(this);
}

RiderRootLogic::~RiderRootLogic()
{
    std::erase(listeners(), this);
}

void RiderRootLogic::followStoredNotices()
{
    std::string sentences;
    for (const auto& sentence : StoredDataNotices::shared().take())
        sentences += (sentences.empty() ? "" : " ") + sentence;
    if (sentences.empty())
        return;
    noticeExpiry.cancel();
    setNotice(QString::fromStdString(sentences));
    storedNoticeShown = true;
}

void RiderRootLogic::accountsReplaced()
{
    if (riders) {
        connect(riders, &RiderAccounts::loadingChanged, this, &RiderRootLogic::stateChanged);
        for (auto signal : {&RiderAccounts::registryChanged, &RiderAccounts::gateChanged, &RiderAccounts::errorChanged,
                            &RiderAccounts::arrivingChanged})
            connect(riders, signal, this, &RiderRootLogic::stateChanged);
        connect(riders, &RiderAccounts::errorChanged, this, &RiderRootLogic::followError);
        connect(riders, &RiderAccounts::modelChanged, this, [this] {
            followModel();
            ++generation;
            emit modelGenerationChanged();
            emit stateChanged();
        });
        connect(riders, &RiderAccounts::addRiderSyncChanged, this, &RiderRootLogic::followAddRiderSync);
        followModel();
    }
    followAddRiderSync();
    followError();
    followStoredNotices();
    emit stateChanged();
}

void RiderRootLogic::followError()
{
    const QString message = riders ? text(riders->error()) : QString();
    if (message == shownNotice)
        return;
    // No message of the accounts' own takes nothing away from a store's notice on screen.
    if (message.isEmpty() && storedNoticeShown)
        return;
    storedNoticeShown = false;
    // A new message gets its full time once it shows; the accounts' own message stays for the
    // picker, which shows it itself.
    noticeExpiry.cancel();
    setNotice(message);
}

void RiderRootLogic::noticeOnScreen()
{
    if (shownNotice.isEmpty() || noticeExpiry.holdsWork())
        return;
    noticeExpiry = TimedScript::viewScheduler().after(noticeSeconds, [this] { setNotice({}); });
}

void RiderRootLogic::setNotice(const QString& value)
{
    if (value.isEmpty()) {
        noticeExpiry.cancel();
        storedNoticeShown = false;
    }
    if (shownNotice == value)
        return;
    shownNotice = value;
    emit noticeChanged();
}

void RiderRootLogic::dismissNotice()
{
    setNotice({});
}

void RiderRootLogic::followModel()
{
    disconnect(modelSession);
    disconnect(modelInvite);
    if (!riders || !riders->model())
        return;
    // The Profiles button depends on the open rider's account state.
    auto& sync = riders->model()->velmoraSync();
    modelSession = connect(&sync, &VelmoraRideSync::sessionChanged, this, &RiderRootLogic::stateChanged);
    modelInvite = connect(&sync, &VelmoraRideSync::inviteStateChanged, this, &RiderRootLogic::stateChanged);
}

VelmoraRideSync* RiderRootLogic::addRiderSync() const
{
    return riders ? &riders->addRiderSync() : nullptr;
}

void RiderRootLogic::followAddRiderSync()
{
    disconnect(addRiderSession);
    emit addRiderSyncChanged();
    if (!riders)
        return;
    // Only a change of the session counts, never its state when the layer appears.
    addRiderSession = connect(&riders->addRiderSync(), &VelmoraRideSync::sessionChanged, this, [this] {
        if (riders)
            riders->addRiderSignedIn();
    });
}

void RiderRootLogic::setSignInCovers(bool value)
{
    if (covers == value)
        return;
    covers = value;
    emit signInCoversChanged();
    emit stateChanged();
}

bool RiderRootLogic::loading() const
{
    return riders && riders->loading();
}

bool RiderRootLogic::hasModel() const
{
    return riders && riders->hasModel();
}

bool RiderRootLogic::showsPicker() const
{
    return riders && (riders->gate() == RiderAccounts::Gate::picker || riders->arriving().has_value());
}

bool RiderRootLogic::showsAddRider() const
{
    return riders && riders->gate() == RiderAccounts::Gate::addRider;
}

QString RiderRootLogic::gate() const
{
    if (!riders)
        return QStringLiteral("none");
    switch (riders->gate()) {
    case RiderAccounts::Gate::none: return QStringLiteral("none");
    case RiderAccounts::Gate::picker: return QStringLiteral("picker");
    case RiderAccounts::Gate::addRider: return QStringLiteral("addRider");
    }
    return QStringLiteral("none");
}

QString RiderRootLogic::arriving() const
{
    return riders ? text(riders->arriving()) : QString();
}

bool RiderRootLogic::arrivesFromSignIn() const
{
    return riders && riders->arrivesFromSignIn();
}

QString RiderRootLogic::arrivalKind() const
{
    if (!riders || !riders->arriving())
        return {};
    const auto& id = *riders->arriving();
    const RiderProfile* row = riders->registry().rider(id);
    // From a sign-in, or a signed-in row: the sign-in arrival; a signed-out row flies its avatar.
    if (riders->arrivesFromSignIn() || (row && row->signedIn))
        return QStringLiteral("signIn");
    return row ? QStringLiteral("rider") : QString();
}

RiderArrivalRow RiderRootLogic::arrivalRider() const
{
    if (!riders || !riders->arriving())
        return {};
    const RiderProfile* row = riders->registry().rider(*riders->arriving());
    if (!row)
        return {};
    RiderArrivalRow arrival;
    arrival.id = QString::fromStdString(row->id);
    arrival.displayName = QString::fromStdString(row->displayName());
    arrival.initials = QString::fromStdString(row->initials());
    arrival.signedIn = row->signedIn;
    arrival.accent = riderAccentColors(riders->accent(row->id));
    return arrival;
}

bool RiderRootLogic::profilesOffered() const
{
    if (!riders || !riders->model() || covers)
        return false;
    return AppScreen(*riders->model(), AppScreen::Review {}).offersProfiles(*riders);
}

void RiderRootLogic::showProfiles()
{
    // Through the switch guard, so an open editor is asked before its draft is covered.
    if (riders && riders->canSwitch())
        riders->requestPicker();
}

void RiderRootLogic::cancelAddRider()
{
    if (!riders)
        return;
    if (riders->registry().riders.empty())
        riders->dismissGate();
    else if (riders->canSwitch())
        riders->requestPicker();
}

void RiderRootLogic::finishArrival(const QString& id)
{
    if (riders)
        riders->endArrival(id.toStdString());
}

bool RiderRootLogic::claimLaunchLogo()
{
    if (riders && riders->arriving())
        return false;
    const bool candidate = !RunEnvironment::isTest() && !ReviewFlags::current().isReviewRun();
    if (launchSplashWasPlayed)
        return false;
    launchSplashWasPlayed = true;
    return candidate;
}

} // namespace tarvik
