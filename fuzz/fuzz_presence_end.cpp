// Fuzz target: the answer to the end of a ride presence as the account client reads it. The first
// byte picks the installation and whether a rider is signed in, the second the answer's status,
// the rest is the answer's body. The end comes back on a 2xx answer and is refused with the
// client's error otherwise, and always ends; an installation id that is no path segment is
// refused before anything is sent.
#include "AnsweringLoader.h"
#include "StatusOutcome.h"
#include "account/client/VelmoraClient.h"

#include <memory>
#include <optional>

namespace {

using namespace tarvik;

const VelmoraSession session {"token", "rider-1", "rider@example.test"};

void call(std::uint8_t which, const std::shared_ptr<fuzz::AnsweringLoader>& loader)
{
    const auto client = std::make_shared<VelmoraClient>(QUrl(QStringLiteral("https://api.example.test/")), loader);
    const std::optional<VelmoraSession> signedIn = which & 1 ? std::optional(session) : std::nullopt;
    if (which & 2) {
        // Not one segment: refused unsent.
        const auto refused = fuzz::settle(client->endRidePresence("../v1/me", signedIn));
        if (!refused || loader->requests != 0)
            fuzz::fail("an installation id that is no path segment was sent");
        return;
    }
    const auto refused = fuzz::settle(client->endRidePresence("8F14E45F-CEEA-467A-9575-2C3E1D4B6A70", signedIn));
    if (loader->requests != 1)
        fuzz::fail("the end of a presence was not asked once");
    fuzz::checkStatusOutcome(loader->answer, refused);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return tarvik::fuzz::answerOnce(data, size, call);
}
