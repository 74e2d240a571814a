/*
 * Holds the account page's state: its notice, profile texts, open metric editor, and the sign-out,
 * deletion and rider removal steps. What it shows is worked out on each read from the model, the
 * model's Velmora sync and the rider accounts, whose signals are regrouped into a few of its own.
 * Deletion and removal go in order: ask raises a question, confirm closes it and starts the work,
 * keep drops it. Long work that reports back runs in coroutines that hold the page by QPointer and
 * check it after waiting, while a flag blocks a second start.
 */
#include "DesktopAccountLogic.h"

#include "account/CountryList.h"
#include "account/RiderDetails.h"
#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "app/RiderAccountsLog.h"
#include "account/sync/VelmoraRideSync.h"
#include "desktop/DeskAccountActions.h"
#include "foundation/Calendar.h"
#include "foundation/Scheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/controller/ActiveRideController.h"
#include "training/RiderWeightUnit.h"

#include <cmath>

namespace tarvik {

namespace {

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

DesktopAccountLogic::DesktopAccountLogic(QObject* parent)
    : QObject(parent)
{
}

// Null without a model. The sync is reached through the model, so callers fetch it anew on each
// use and don't keep it.
VelmoraRideSync* DesktopAccountLogic::sync() const
{
    return model ? &model->velmoraSync() : nullptr;
}

AppModel* DesktopAccountLogic::appModel() const
{
    return model.data();
}

QObject* DesktopAccountLogic::appModelObject() const
{
    return model.data();
}

void DesktopAccountLogic::setAppModelObject(QObject* value)
{
    setAppModel(qobject_cast<AppModel*>(value));
}

void DesktopAccountLogic::setAppModel(AppModel* value)
{
    if (model == value)
        return;
    // Connections to the old model and its sync go before the swap; otherwise they would keep
    // signalling for a rider no longer shown.
    for (const auto& connection : modelConnections)
        disconnect(connection);
    modelConnections.clear();
    model = value;
    if (model) {
        VelmoraRideSync& velmora = model->velmoraSync();
        modelConnections << connect(&velmora, &VelmoraRideSync::lastErrorChanged, this, &DesktopAccountLogic::noticeChanged)
                         << connect(&velmora, &VelmoraRideSync::sessionChanged, this, &DesktopAccountLogic::noticeChanged)
                         << connect(&velmora, &VelmoraRideSync::authenticationRequiredChanged, this,
                                    &DesktopAccountLogic::noticeChanged)
                         << connect(model, &AppModel::riderDetailsChanged, this, &DesktopAccountLogic::profileChanged)
                         << connect(model, &AppModel::riderWeightKGChanged, this, &DesktopAccountLogic::profileChanged)
                         << connect(model, &AppModel::ftpHistoryChanged, this, &DesktopAccountLogic::profileChanged)
                         << connect(&model->activeRide(), &ActiveRideController::statusChanged, this, [this] {
                                emit rideChanged();
                                emit riderChanged();
                            });
    }
    // A new model can change everything the page shows, so each group is signalled once, also when
    // the model was set to null.
    emit appModelChanged();
    emit noticeChanged();
    emit profileChanged();
    emit rideChanged();
    emit riderChanged();
}

QObject* DesktopAccountLogic::ridersObject() const
{
    return accounts.data();
}

void DesktopAccountLogic::setRiders(QObject* value)
{
    auto* next = qobject_cast<RiderAccounts*>(value);
    if (accounts == next)
        return;
    for (const auto& connection : riderConnections)
        disconnect(connection);
    riderConnections.clear();
    accounts = next;
    if (accounts) {
        riderConnections << connect(accounts, &RiderAccounts::registryChanged, this, &DesktopAccountLogic::riderChanged)
                         // The name shown without name parts is the registry's.
                         << connect(accounts, &RiderAccounts::registryChanged, this, &DesktopAccountLogic::profileChanged)
                         << connect(accounts, &RiderAccounts::loadingChanged, this, &DesktopAccountLogic::riderChanged)
                         << connect(accounts, &RiderAccounts::modelChanged, this, &DesktopAccountLogic::riderChanged);
    }
    emit ridersChanged();
    emit riderChanged();
    // Without name parts of its own the profile goes by the rider's name, which comes with them.
    emit profileChanged();
}

// Sets or clears the page's own error. An equal value sends nothing; a new one also signals the
// notice, because noticeText looks at this error first.
void DesktopAccountLogic::setError(std::optional<std::string> value)
{
    if (error == value)
        return;
    error = std::move(value);
    emit errorChanged();
    emit noticeChanged();
}

// `flag` must be one of this object's own members: they share flagsChanged, which is sent only on
// a real change.
void DesktopAccountLogic::setFlag(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    emit flagsChanged();
}

// The page's own error hides the sync's last one; clearing it lets the sync's error show again if
// there still is one.
QString DesktopAccountLogic::noticeText() const
{
    if (error)
        return qt(*error);
    if (const auto* velmora = sync(); velmora && velmora->lastError())
        return qt(*velmora->lastError());
    return {};
}

// Follows the sync's sign-in state alone, even while noticeText shows the page's own error.
QString DesktopAccountLogic::errorAction() const
{
    const auto* velmora = sync();
    if (!velmora)
        return QStringLiteral("none");
    return qt(std::string(DeskAccountActions::toString(
        DeskAccountActions::errorAction(velmora->authenticationRequired(), velmora->session().has_value()))));
}

// Gives the active rider only when the details hold no name, else null; null also when no rider is
// active. One part is enough to count as a name, while parts of nothing but spaces do not. The
// pointer belongs to the accounts and is for use at once.
const RiderProfile* DesktopAccountLogic::namedRider() const
{
    // Without name parts of its own the rider goes by the name the picker and the top bar show.
    if (!model || !accounts)
        return nullptr;
    const RiderDetails& details = model->riderDetails();
    if (!QString::fromStdString(details.firstName + details.lastName).trimmed().isEmpty())
        return nullptr;
    return accounts->active();
}

QString DesktopAccountLogic::displayName() const
{
    if (const RiderProfile* rider = namedRider())
        return qt(rider->displayName());
    return model ? qt(model->riderDetails().displayName()) : QStringLiteral("Rider");
}

QString DesktopAccountLogic::initials() const
{
    if (const RiderProfile* rider = namedRider())
        return qt(rider->initials());
    return model ? qt(model->riderDetails().initials()) : QStringLiteral("R");
}

QString DesktopAccountLogic::profileLine() const
{
    if (!model)
        return QStringLiteral("Add your details");
    return qt(model->riderDetails().profileLine([](const std::string& code) { return countryLabel(code); },
                                                model->environment().scheduler->now(), Calendar::systemLocal(2)));
}

bool DesktopAccountLogic::signedIn() const
{
    const auto* velmora = sync();
    return velmora && velmora->session();
}

QString DesktopAccountLogic::email() const
{
    const auto* velmora = sync();
    return velmora && velmora->session() ? qt(velmora->session()->email) : QString();
}

QString DesktopAccountLogic::weightValue() const
{
    if (!model)
        return {};
    return QString::number(std::lround(RiderWeightUnit::fromKG(model->riderWeightKG(), RiderWeightUnit::imperial())));
}

QString DesktopAccountLogic::weightUnit()
{
    return RiderWeightUnit::imperial() ? QStringLiteral("lb") : QStringLiteral("kg");
}

QString DesktopAccountLogic::ftpValue() const
{
    if (!model || model->ftpHistory().entries.empty())
        return QStringLiteral("—");
    return QString::number(model->ftpHistory().entries.back().watts);
}

// The order is the stored value, then the estimate from the rider's age, then 190.
QString DesktopAccountLogic::maxHeartRateValue() const
{
    if (!model)
        return QStringLiteral("190");
    const RiderDetails& details = model->riderDetails();
    if (details.maxHeartRate)
        return QString::number(*details.maxHeartRate);
    return QString::number(details.estimatedMaxHeartRate(model->environment().scheduler->now()).value_or(190));
}

QString DesktopAccountLogic::editingMetricTitle() const
{
    const auto parsed = DeskAccountActions::parseMetric(metric.toStdString());
    return parsed ? qt(DeskAccountActions::title(*parsed)) : QString();
}

// Off while a ride is active or being saved, and without a model. signOut and askDeletion test it
// themselves, so a click that arrives late does nothing.
bool DesktopAccountLogic::accountActionsEnabled() const
{
    if (!model)
        return false;
    const auto status = model->activeRide().status();
    return status != ActiveRideController::Status::active && status != ActiveRideController::Status::saving;
}

QString DesktopAccountLogic::deletionNote() const
{
    return qt(DeskAccountActions::deletionNote(requestingDeletion));
}

bool DesktopAccountLogic::hasRider() const
{
    return accounts && accounts->active();
}

QString DesktopAccountLogic::riderID() const
{
    const RiderProfile* active = accounts ? accounts->active() : nullptr;
    return active ? qt(active->id) : QString();
}

bool DesktopAccountLogic::ridersEnabled() const
{
    return accounts && accounts->canSwitch();
}

bool DesktopAccountLogic::hasPIN() const
{
    const RiderProfile* active = accounts ? accounts->active() : nullptr;
    return active && active->pin.has_value();
}

QString DesktopAccountLogic::pinNote() const
{
    return qt(DeskAccountActions::pinNote(hasPIN()));
}

QString DesktopAccountLogic::pinButton() const
{
    return qt(DeskAccountActions::pinButton(hasPIN()));
}

QString DesktopAccountLogic::removalNote() const
{
    return qt(DeskAccountActions::removalNote(removing));
}

QString DesktopAccountLogic::removalTitle() const
{
    const RiderProfile* active = accounts ? accounts->active() : nullptr;
    return QStringLiteral("Remove %1 from this computer?").arg(active ? qt(active->displayName()) : QString());
}

// A success clears the error of an earlier failure. The arguments are those
// AccountFields::reported carries.
void DesktopAccountLogic::report(bool failed, const QString& text)
{
    setError(failed ? std::optional<std::string>(text.toStdString()) : std::nullopt);
}

void DesktopAccountLogic::toggleMetric(const QString& name)
{
    if (!DeskAccountActions::parseMetric(name.toStdString()))
        return;
    // The open metric's name closes its editor; another valid name replaces it, so at most one is
    // open.
    metric = metric == name ? QString() : name;
    emit editingMetricChanged();
}

void DesktopAccountLogic::closeMetric()
{
    if (metric.isEmpty())
        return;
    metric.clear();
    emit editingMetricChanged();
}

// Starts the retry and does not wait for it. A new sync error reaches the notice through the
// connections made in setAppModel.
void DesktopAccountLogic::tryAgain()
{
    if (!model)
        return;
    const auto velmora = model->environment().velmoraSync;
    TaskHandle<>::start([velmora]() -> QCoro::Task<> {
        auto retry = velmora->retryAfterIntervention();
        co_await retry;
    });
}

void DesktopAccountLogic::signOut()
{
    if (!model || signingOut || !accountActionsEnabled())
        return;
    // Raised before the work starts, so a second click meets the test above and returns.
    setFlag(signingOut, true);
    const auto velmora = model->environment().velmoraSync;
    // The page may be destroyed during the sign-out; the coroutine must not touch it without
    // looking at this pointer first.
    QPointer<DesktopAccountLogic> self(this);
    TaskHandle<>::start([self, velmora]() -> QCoro::Task<> {
        bool failed = false;
        try {
            auto call = velmora->signOut();
            co_await call;
        } catch (const std::exception&) {
            // reported: the rider learns that the session is still there, not the transport's wording.
            failed = true;
        }
        if (!self)
            co_return;
        self->setError(failed ? std::optional<std::string>(signOutFailedText) : std::nullopt);
        self->setFlag(self->signingOut, false);
    });
}

void DesktopAccountLogic::askDeletion()
{
    if (!model || requestingDeletion || !accountActionsEnabled())
        return;
    setFlag(deleteConfirmation, true);
}

void DesktopAccountLogic::keepAccount()
{
    setFlag(deleteConfirmation, false);
}

// Works only while the question is open, so a repeated confirm does nothing.
void DesktopAccountLogic::confirmDeletion()
{
    if (!deleteConfirmation)
        return;
    // Both flags change before the one signal. Two setFlag calls would let the view see a moment
    // with the question closed and no request running.
    deleteConfirmation = false;
    requestingDeletion = true;
    emit flagsChanged();
    requestDeletion();
}

void DesktopAccountLogic::requestDeletion()
{
    const auto velmora = model ? model->environment().velmoraSync : nullptr;
    if (!velmora) {
        // Without a sync the flag must come down again, or askDeletion would refuse from then on.
        setFlag(requestingDeletion, false);
        return;
    }
    QPointer<DesktopAccountLogic> self(this);
    TaskHandle<>::start([self, velmora]() -> QCoro::Task<> {
        std::optional<std::string> failure;
        try {
            auto call = velmora->requestAccountDeletion();
            co_await call;
        } catch (const std::exception& error) {
            failure = describeError(error);
        }
        if (!self)
            co_return;
        if (failure) {
            // After a failure the e-mail notice is not raised, and lowering the flag lets the
            // rider ask again.
            self->setError(failure);
            self->setFlag(self->requestingDeletion, false);
            co_return;
        }
        self->setError(std::nullopt);
        // The notice goes up before the running flag comes down, so no signal finds both off.
        self->setFlag(self->deleteEmailNotice, true);
        self->setFlag(self->requestingDeletion, false);
    });
}

void DesktopAccountLogic::closeDeletionNotice()
{
    setFlag(deleteEmailNotice, false);
}

void DesktopAccountLogic::removePIN()
{
    const RiderProfile* active = accounts ? accounts->active() : nullptr;
    if (!active)
        return;
    try {
        accounts->removePIN(active->id);
    } catch (const std::exception& failure) {
        setError(describeError(failure));
        return;
    }
    // Clears an error left by an earlier attempt.
    setError(std::nullopt);
}

void DesktopAccountLogic::setEditingPIN(bool value)
{
    setFlag(pinSheet, value);
}

void DesktopAccountLogic::askRemoval()
{
    const RiderProfile* active = accounts ? accounts->active() : nullptr;
    if (!active || removing)
        return;
    // Written before the flag, because flagsChanged is the only signal sent here and the view
    // would otherwise read the old message. The count is the one at the time of asking; it is not
    // renewed while the question is open.
    pendingMessage = RiderRemoval::message(accounts->pendingUploads(active->id));
    setFlag(removalConfirmation, true);
}

void DesktopAccountLogic::keepProfile()
{
    setFlag(removalConfirmation, false);
}

void DesktopAccountLogic::confirmRemoval()
{
    const RiderProfile* active = accounts ? accounts->active() : nullptr;
    if (!removalConfirmation || !active)
        return;
    removalConfirmation = false;
    removing = true;
    emit flagsChanged();
    QPointer<RiderAccounts> riders = accounts;
    QPointer<DesktopAccountLogic> self(this);
    // A copy of the id, since `active` points into the accounts and may not outlast the wait.
    const std::string id = active->id;
    TaskHandle<>::start([self, riders, id]() -> QCoro::Task<> {
        // `riders` is tested before use; after the wait only the page is touched, so only the page
        // is tested again.
        if (riders) {
            auto call = riders->remove(id);
            co_await call;
        }
        if (self)
            self->setFlag(self->removing, false);
    });
}

} // namespace tarvik
