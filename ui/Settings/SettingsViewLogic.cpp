/*
 * Turns the app model into what the settings page shows: the offered panes, the selected one and
 * the two simulation switches. Most answers are computed on read from the model held in app; the
 * selected pane, the spent opening and the last failure are kept here. The switches do nothing
 * until a model is set. From then on its session, ride status and demo values are relayed as
 * offeredChanged or demoChanged, so that QML reads the properties again.
 */
#include "SettingsViewLogic.h"

#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "desktop/SettingsPane.h"
#include "devices/DemoDeviceTrainerService.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "ride/controller/ActiveRideController.h"
#include "world_session/RideWithOthersSetting.h"

#include <algorithm>
#include <cctype>

namespace tarvik {

namespace {

std::string trimmedLower(std::string_view text)
{
    // The unsigned char parameter matters: std::isspace and std::tolower are undefined for
    // negative values, which a plain char holding a UTF-8 byte can have.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

SettingsViewLogic::SettingsViewLogic(QObject* parent) : QObject(parent) {}

SettingsViewLogic::~SettingsViewLogic() = default;

bool SettingsViewLogic::isReviewAccount(const std::string& email, const std::string& reviewEmail)
{
    const std::string review = trimmedLower(reviewEmail);
    return !review.empty() && trimmedLower(email) == review;
}

QObject* SettingsViewLogic::appModelObject() const
{
    return app.get();
}

void SettingsViewLogic::setAppModelObject(QObject* value)
{
    auto* found = qobject_cast<AppModel*>(value);
    if (!found || found == app.get())
        return;
    // Takes shared ownership, so the model must itself be held by a shared_ptr. Null or an object
    // of another type returns above, so assigning null doesn't clear a model already set.
    app = found->shared_from_this();
    if (auto* sync = app->environment().velmoraSync.get())
        connect(sync, &VelmoraRideSync::sessionChanged, this, &SettingsViewLogic::offeredChanged);
    connect(&app->activeRide(), &ActiveRideController::statusChanged, this, &SettingsViewLogic::demoChanged);
    if (const auto service = demo())
        demoValues = service->demoEnabledValues().subscribe([this](const bool&) { emit demoChanged(); });
    // Announced last, once app and the subscription are in place, because listeners may read the
    // properties back at once.
    emit offeredChanged();
    emit demoChanged();
}

void SettingsViewLogic::setOpening(const QString& value)
{
    if (opened)
        return;
    // Spent before the name is checked, so an unknown first opening uses up the chance too:
    // "nowhere" and then "display" stays on "account".
    opened = true;
    if (settingsPaneNamed(value.toStdString()))
        setPane(value);
}

QString SettingsViewLogic::pane() const
{
    return QString::fromStdString(selected);
}

void SettingsViewLogic::setPane(const QString& value)
{
    // A tab choice also spends the opening, even when its name is unknown or already selected.
    opened = true;
    const auto found = settingsPaneNamed(value.toStdString());
    if (!found || name(*found) == selected)
        return;
    selected = name(*found);
    emit paneChanged();
}

std::shared_ptr<DemoDeviceTrainerService> SettingsViewLogic::demo() const
{
    return app ? std::dynamic_pointer_cast<DemoDeviceTrainerService>(app->environment().trainer) : nullptr;
}

bool SettingsViewLogic::offersSimulation() const
{
    // A non-null demo() means app is set, which the dereferences from here on rely on.
    if (!demo() || !app->environment().velmoraSync)
        return false;
    const auto& session = app->environment().velmoraSync->session();
    return session && isReviewAccount(session->email, AppModel::reviewAccountEmail());
}

QList<DeskSettingsPaneTab> SettingsViewLogic::panes() const
{
    QList<DeskSettingsPaneTab> out;
    const bool simulation = offersSimulation();
    for (const SettingsPane pane : allSettingsPanes) {
        if (pane == SettingsPane::simulation && !simulation)
            continue;
        out.push_back({.name = QString::fromStdString(name(pane)), .title = QString::fromStdString(title(pane))});
    }
    return out;
}

bool SettingsViewLogic::hasDemoDevices() const
{
    return demo() != nullptr;
}

bool SettingsViewLogic::demoEnabled() const
{
    const auto service = demo();
    return service && service->demoEnabled();
}

bool SettingsViewLogic::demoLocked() const
{
    if (!app)
        return true;
    const auto status = app->activeRide().status();
    return status == ActiveRideController::Status::active || status == ActiveRideController::Status::saving;
}

void SettingsViewLogic::setDemoEnabled(bool on)
{
    const auto service = demo();
    if (!service || demoLocked())
        return;
    try {
        // If this throws, the connector isn't started; if start() throws, the call that flips the
        // switch has already returned. Either way demoChanged follows, so QML reads both the
        // switch and the error again.
        service->setDemoEnabled(on);
        error.reset();
        // What the rider had in use is active again: connect it as a launch would.
        if (on)
            app->trainerConnector().start();
    } catch (const Error& failure) {
        error = failure.description();
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    emit demoChanged();
}

bool SettingsViewLogic::socialInSimulation() const
{
    if (!app || !app->environment().riderDefaults)
        return false;
    try {
        return RideWithOthersSetting::boolean(*app->environment().riderDefaults, RideWithOthersSetting::simulationKey)
            .value_or(false);
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read ride with others in simulation");
        return false;
    }
}

void SettingsViewLogic::setSocialInSimulation(bool on)
{
    if (!app || !app->environment().riderDefaults)
        return;
    try {
        app->environment().riderDefaults->write(RideWithOthersSetting::simulationKey, on ? "true" : "false");
        // The field is shared with setDemoEnabled, so a success here also clears that switch's
        // failure from demoError.
        error.reset();
    } catch (const Error& failure) {
        error = failure.description();
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    emit demoChanged();
}

} // namespace tarvik
