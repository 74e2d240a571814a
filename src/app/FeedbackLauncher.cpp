/*
 * Gathers what a feedback report needs from the open rider and builds the feedback window's model
 * from it. of() takes the identity, environment and rider id from the accounts and wraps the
 * sender lookup in a closure. makeModel() then asks that closure for the sender and gives the
 * model a second closure, which collects the diagnostics when the model calls for them.
 */
#include "app/FeedbackLauncher.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/RiderProfile.h"
#include "diagnostics/AppInfo.h"
#include "diagnostics/DiagnosticsExport.h"
#include "diagnostics/SupportDiagnostics.h"
#include "foundation/Bundle.h"
#include "foundation/FailureNote.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/IntegrationState.h"
#include "integrations/RideIntegration.h"

#include <QPointer>

#include <exception>

namespace tarvik {

namespace {

// These words go into the report text as they are, for example trainingpeaks=reconnect_required,
// and tests compare them exactly. The switch has no default, so a compiler can warn when a new
// state lacks a word.
std::string stateName(const std::optional<IntegrationState>& state)
{
    if (!state)
        return "unknown";
    switch (*state) {
    case IntegrationState::connected: return "connected";
    case IntegrationState::reconnectRequired: return "reconnect_required";
    case IntegrationState::notConnected: return "not_connected";
    }
    return "unknown";
}

// Which services the rider's account sends rides to, as the account last said.
std::string servicesOf(const AppEnvironment& environment)
{
    const VelmoraRideSync* sync = environment.velmoraSync.get();
    // No sync object and a sync without a session both count as signed out; the list then stays
    // empty.
    const bool signedIn = sync && sync->session();
    std::vector<std::pair<std::string, std::string>> states;
    if (signedIn) {
        // The order here is the order of the lines in the report.
        for (RideIntegration kind : {RideIntegration::strava, RideIntegration::intervals, RideIntegration::trainingPeaks,
                                     RideIntegration::discord})
            states.emplace_back(rawValue(kind), stateName(sync->connections().state(kind)));
    }
    return SupportDiagnostics::services(signedIn, states);
}

} // namespace

// With no rider open the launcher still works: the environment, the row and the rider id stay
// empty.
FeedbackLauncher FeedbackLauncher::of(const RiderAccounts& accounts)
{
    FeedbackLauncher launcher {accounts.installIdentity(), std::nullopt, {}};
    AppModel* model = accounts.model();
    if (model)
        launcher.environment = model->environment();
    // The row is copied into the closure below, so it keeps the profile as it was when the
    // launcher was made, while session and name are read from the model at each call.
    std::optional<FeedbackSender::RiderRow> row;
    if (const RiderProfile* profile = accounts.active()) {
        row = FeedbackSender::RiderRow {profile->email, profile->name, profile->signedIn};
        launcher.riderID = profile->id;
    }
    // The model is asked at the moment of sending: a sign-out meanwhile leaves no sender.
    const QPointer<AppModel> held(model);
    launcher.sender = [held, row]() -> std::optional<FeedbackSender> {
        if (!held)
            return FeedbackSender::ofRider(std::nullopt, "", "", row);
        const auto session = held->velmoraSync().session();
        const RiderDetails& details = held->riderDetails();
        return FeedbackSender::ofRider(session ? std::optional(session->email) : std::nullopt, details.firstName,
                                       details.lastName, row);
    };
    return launcher;
}

// Only an unreadable install id gives none. Other gaps, such as missing devices or trainer, leave
// the rest of the report intact.
std::optional<FeedbackDiagnostics> FeedbackLauncher::diagnostics(const InstallIdentity& identity, const AppEnvironment* environment,
                                                                 SupportLog& log, Date now, const std::optional<std::string>& riderID)
{
    std::string installID;
    try {
        installID = identity.identifier();
    } catch (const std::exception&) {
        FailureNote::caught("read install id for feedback");
        return std::nullopt;
    }
    const Bundle& bundle = Bundle::main();
    const SupportDiagnostics install {installID, AppInfo::version(bundle).value_or("\u2014"), AppInfo::build(bundle).value_or("\u2014"),
                                      "Linux", SupportLog::operatingSystemVersion()};
    FeedbackDiagnostics made {install.clipboardText(), std::nullopt, std::nullopt};
    if (environment) {
        std::vector<RememberedDevice> remembered;
        try {
            if (environment->rememberedDevices)
                remembered = environment->rememberedDevices->load();
        } catch (const std::exception&) {
            // Notes the failure and goes on with an empty list.
            FailureNote::caught("read remembered devices for feedback");
        }
        const auto connected = environment->connectedDevices ? environment->connectedDevices->connectedDeviceIDs() : std::set<std::string>();
        const auto& trainer = environment->trainer;
        // Without a trainer the block is still written, as disconnected and with no id or error.
        made.devices = SupportDiagnostics::devices(remembered, connected,
                                                   trainer ? trainer->connectionState() : TrainerConnection::disconnected,
                                                   trainer ? trainer->connectedTrainerID() : std::nullopt,
                                                   trainer ? trainer->connectionError() : std::nullopt);
        made.services = servicesOf(*environment);
    }
    // Another rider's lines (its devices, its failures) are that rider's, not this report's.
    const std::optional<std::string> tag = riderID ? std::optional(SupportLog::riderTag(*riderID)) : std::nullopt;
    // The lines are filtered by rider before the excerpt is made. With ben's tag his own lines and
    // those written at the picker stay, while anna's failed scan is left out. With no rider only
    // the lines of no rider remain.
    made.log = DiagnosticsExport::attachment(DiagnosticsExport::riderLines(log.allLines(), tag), now.unixSeconds());
    return made;
}

std::unique_ptr<RideFeedbackModel> FeedbackLauncher::makeModel(RideFeedbackModel::Submit submit,
                                                               const std::optional<FeedbackOrigin>& origin) const
{
    // The closure gets copies, so the window's model can outlive this launcher.
    const InstallIdentity identity = installIdentity;
    const std::optional<AppEnvironment> env = environment;
    auto model = std::make_unique<RideFeedbackModel>(sender ? sender() : std::nullopt, std::move(submit), [identity, env, rider = riderID] {
        // The pointer leads into the closure's own copy of the environment and is used only during
        // this call; the result holds plain texts.
        return diagnostics(identity, env ? &*env : nullptr, SupportLog::shared(), Date::systemNow(), rider);
    });
    model->setOrigin(origin);
    return model;
}

} // namespace tarvik
