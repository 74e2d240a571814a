/*
 * Builds the install summary and, when an environment is given, the text about the rider's
 * devices. The install identifier decides whether there is a result at all; a failure to read the
 * devices only makes that text poorer.
 */
#include "app/FeedbackDiagnostics.h"

#include "app/AppEnvironment.h"
#include "diagnostics/AppInfo.h"
#include "diagnostics/SupportDiagnostics.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Bundle.h"

namespace tarvik {

std::optional<FeedbackDiagnostics> FeedbackDiagnostics::current(const InstallIdentity& installIdentity,
                                                                const AppEnvironment* environment)
{
    std::string identifier;
    // Without an identifier the summary cannot be made, so the caller gets none instead of a
    // partial report.
    try {
        identifier = installIdentity.identifier();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const Bundle& bundle = Bundle::main();
    const SupportDiagnostics install {identifier, AppInfo::version(bundle).value_or("\u2014"),
                                      AppInfo::build(bundle).value_or("\u2014"), "Linux",
                                      SupportLog::operatingSystemVersion()};
    FeedbackDiagnostics diagnostics {install.clipboardText(), std::nullopt, std::nullopt};
    if (environment) {
        std::vector<RememberedDevice> remembered;
        // If loading throws, the list stays empty and the report is still made with the connection
        // details.
        try {
            remembered = environment->rememberedDevices->load();
        } catch (const std::exception&) {
        }
        const std::set<std::string> connected =
            environment->connectedDevices ? environment->connectedDevices->connectedDeviceIDs() : std::set<std::string> {};
        // The trainer must be set in the environment, unlike connectedDevices, which may be null.
        const auto& trainer = *environment->trainer;
        diagnostics.devices = SupportDiagnostics::devices(remembered, connected, trainer.connectionState(),
                                                          trainer.connectedTrainerID(), trainer.connectionError());
    }
    return diagnostics;
}

} // namespace tarvik
