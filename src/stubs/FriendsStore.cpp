/*
 * Reloads the sharing preferences over the account session and turns failures into a stored text.
 */
#include "stubs/FriendsStore.h"

#include "foundation/Error.h"

namespace tarvik {

QCoro::Task<> FriendsStore::loadPreferences()
{
    ++loads;
    // Signed out, the reload ends here, counted but with the old preferences and error kept.
    const auto session = sync->session();
    if (!session)
        co_return;
    const auto backend = client;
    try {
        auto step38 = backend->send(QStringLiteral("v1/me/ride-social-preferences"), "GET", *session);
        const auto reply = co_await step38;
        VelmoraClient::validate(reply);
        // Reached only after validation, so a rejected reply leaves the earlier preferences in
        // place.
        preferences = json::decode(std::string_view(reply.body.constData(), static_cast<std::size_t>(reply.body.size())));
        preferencesError.reset();
    } catch (const Error& error) {
        preferencesError = error.description();
    } catch (const std::exception& error) {
        preferencesError = error.what();
    }
}

} // namespace tarvik
