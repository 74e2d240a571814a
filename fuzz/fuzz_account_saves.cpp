// Fuzz target: the answers to the rider's profile and weight saves as the account client reads
// them. The first byte picks the save (the profile's changes, the onboarding's end, a day's
// weight), the second the answer's status, the rest is the answer's body. A save comes back on a
// 2xx answer and is refused with the client's error otherwise, and always ends.
#include "AnsweringLoader.h"
#include "StatusOutcome.h"
#include "account/client/VelmoraClient.h"

#include <memory>

namespace {

using namespace tarvik;

const VelmoraSession session {"token", "rider-1", "rider@example.test"};

void call(std::uint8_t which, const std::shared_ptr<fuzz::AnsweringLoader>& loader)
{
    const auto client = std::make_shared<VelmoraClient>(QUrl(QStringLiteral("https://api.example.test/")), loader);
    std::exception_ptr refused;
    switch (which % 3) {
    case 0: {
        Json changes = Json::object();
        changes["firstName"] = "Ana";
        changes["ftpWatts"] = 250;
        refused = fuzz::settle(client->updateProfile(changes, session));
        break;
    }
    case 1: refused = fuzz::settle(client->reportOnboardingCompleted(session)); break;
    case 2: refused = fuzz::settle(client->saveWeight(72.5, "2026-03-04", session)); break;
    }
    fuzz::checkStatusOutcome(loader->answer, refused);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return tarvik::fuzz::answerOnce(data, size, call);
}
