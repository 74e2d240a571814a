/*
 * Gathers what the shared world needs from the model's environment, mostly as callbacks, then
 * builds the social object and starts it. The ride adapter is made first because the inputs carry
 * a raw pointer to it, so socialRide must stay in place while those inputs are in use. The token,
 * weight and country are read afresh on each call, while the TLS setup is worked out once and
 * copied into the socket factory.
 */
#include "app/AppModel.h"

#include "account/RiderDetails.h"
#include "account/client/NetworkDataLoader.h"
#include "foundation/Bundle.h"
#include "foundation/FailureNote.h"
#include "foundation/KeyValueStoreJson.h"
#include "ride/courses/LocalRiderProfileRepository.h"
#include "world_session/live/ActiveRideSocialRide.h"
#include "world_session/live/RideSocial.h"
#include "world_session/live/URLWorldSocket.h"

#include <QPointer>

namespace tarvik {

// The rider's presence in the shared world: one social tick per rider model, started at once and
// stopped at shutdown, over the account backend's base URL and the session's token.
void AppModel::startSocial()
{
    socialRide = std::make_unique<ActiveRideSocialRide>(*ride);
    RideSocial::Inputs in;
    in.ride = socialRide.get();
    QPointer<VelmoraRideSync> sync(env.velmoraSync.get());
    // The QPointer turns null when the sync object is destroyed, so a late call yields no token
    // instead of reaching a dead object.
    in.token = [sync]() -> std::optional<std::string> {
        if (!sync || !sync->session())
            return std::nullopt;
        return sync->session()->token;
    };
    in.refreshSession = [sync] {
        if (sync)
            TaskHandle<>::start([sync]() -> QCoro::Task<> {
                // Checked again, since the task holds only the weak pointer too.
                if (sync)
                    co_await sync->refreshSession();
            });
    };
    // Separate rider defaults win when they are set; otherwise the store that also holds the rider
    // details is used.
    in.defaults = env.riderDefaults ? env.riderDefaults : env.store();
    const LocalRiderProfileRepository profile = env.riderProfile;
    const std::shared_ptr<KeyValueStore> store = env.store();
    // Captures the profile by value and the store by shared_ptr, so the callback holds no pointer
    // to the model.
    in.riderMetadata = [profile, store] {
        RideSocial::RiderMetadata meta;
        meta.weight = profile.weightKGOrDefault();
        try {
            if (const auto details = readJSON<RiderDetails>(*store, RiderDetails::key))
                meta.country = details->country;
        } catch (const std::exception&) {
            FailureNote::caughtOnce("read the rider's country");
            // An unreadable details record only means no country.
        }
        return meta;
    };
    const auto caPath = Bundle::main().string(NetworkDataLoader::extraCAKey).value_or("");
    const QSslConfiguration tls = URLWorldSocket::tls(caPath.empty() ? std::nullopt
                                                                     : std::optional<std::filesystem::path>(caPath));
    WorldSession::MakeSocket makeSocket = [tls](const WorldUpgradeRequest& request) {
        return std::make_unique<URLWorldSocket>(request, tls);
    };
    social = std::make_unique<RideSocial>(std::move(in), client->baseURL(), std::move(makeSocket), *env.scheduler);
    social->start();
}

} // namespace tarvik
