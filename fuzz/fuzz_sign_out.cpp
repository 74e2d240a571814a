// Fuzz target: the answer to a sign-out, as the account client and the account model read it. The
// first byte picks the client's own call, the model's sign-out or the waiting account's sign-out,
// the second the answer's status, the rest is the answer's body. The client's call comes back on a
// 2xx answer only. The model is signed out (its session gone from the keyring too) when the
// backend took the sign-out or no longer knew the session (401); any other refusal keeps the
// session to sign out again, and the waiting account's sign-out then says so instead of failing.
#include "AnsweringLoader.h"
#include "StatusOutcome.h"
#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "testing/ManualScheduler.h"

#include <memory>

namespace {

using namespace tarvik;

const VelmoraSession session {"token", "rider-1", "rider@example.test"};

void call(std::uint8_t which, const std::shared_ptr<fuzz::AnsweringLoader>& loader)
{
    const auto client = std::make_shared<VelmoraClient>(QUrl(QStringLiteral("https://api.example.test/")), loader);
    if (which % 3 == 0) {
        fuzz::checkStatusOutcome(loader->answer, fuzz::settle(client->signOut(session)));
        return;
    }
    const auto keyring = std::make_shared<InMemorySecureStringStore>();
    session.save(*keyring);
    VelmoraRideSync sync(keyring, std::make_shared<InMemoryKeyValueStore>(), nullptr, client,
                         std::make_shared<ManualScheduler>(Date::fromUnix(1.8e9)));
    if (!sync.signedIn())
        fuzz::fail("the stored session was not restored");
    const int status = loader->answer.status;
    const bool taken = (status >= 200 && status <= 299) || status == 401;
    if (which % 3 == 1) {
        const auto refused = fuzz::settle(sync.signOut());
        if (taken == bool(refused))
            fuzz::fail(taken ? "a sign-out the backend took failed" : "a refused sign-out passed as done");
    } else {
        fuzz::settle(sync.signOutWaitingAccount());
        if (taken == sync.accessError().has_value())
            fuzz::fail(taken ? "a sign-out the backend took says it failed" : "a refused sign-out says nothing");
    }
    if (sync.signedIn() == taken)
        fuzz::fail(taken ? "still signed in after the backend took the sign-out" : "signed out though the backend refused");
    if (taken && keyring->read(VelmoraSession::key))
        fuzz::fail("a signed-out session stays in the keyring");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return tarvik::fuzz::answerOnce(data, size, call);
}
