// Fuzz target: the envelope reader, the payload readers, and both verifier steps. Whatever the
// input, every refusal is a typed UpdateTrustError, nothing else escapes, and what reads also
// writes back to the same value.
#include "updates/UpdateEnvelope.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateVerifier.h"
#include "updates/testing/UpdateTestFeed.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace tarvik;

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// The corpus was signed by this feed at this instant (2026-12-01T12:00:00Z).
const UpdateTestFeed& feed()
{
    static const UpdateTestFeed instance(Date::fromUnix(1796126400));
    return instance;
}

template<class Record>
void checkPayload(const UpdateEnvelope& envelope)
{
    Record record;
    try {
        record = envelope.decodePayload<Record>();
    } catch (const UpdateTrustError& error) {
        if (error != UpdateTrustError::malformed(std::string(Record::typeName)))
            broken("a payload failed with another error than malformed(its type)");
        return;
    }
    // Dates were read as whole seconds in range, so the record writes and reads back unchanged.
    if (Record::fromJson(UpdateJSON::decode(UpdateJSON::encode(record.toJson()))) != record)
        broken("a payload record did not read back as written");
}

template<class Step>
void checkStep(Step&& step)
{
    try {
        step();
    } catch (const UpdateTrustError&) {
        // fallback: a refusal is a right answer to fuzzed input.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Data input(data, data + size);
    const auto& verifier = []() -> const UpdateVerifier& {
        static const UpdateVerifier instance = feed().verifier();
        return instance;
    }();
    static const UpdateVerifiedKeyset keyset = verifier.verifyKeyset(feed().keysetDocument(), {});

    try {
        const auto envelope = UpdateEnvelope::decode(input);
        if (UpdateEnvelope::decode(envelope.encode()) != envelope)
            broken("an envelope did not read back as written");
        checkPayload<UpdateKeyset>(envelope);
        checkPayload<UpdateReleaseManifest>(envelope);
    } catch (const UpdateTrustError& error) {
        if (error != UpdateTrustError(UpdateTrustError::Kind::tooLarge) && error != UpdateTrustError::malformed("envelope"))
            broken("an envelope failed with another error than tooLarge or malformed(envelope)");
        // Both steps would only read the same envelope again and refuse it the same way.
        return 0;
    }

    checkStep([&] {
        const auto accepted = verifier.verifyKeyset(input, {});
        if (accepted.state.keysetEnvelope != input)
            broken("an accepted keyset was not kept byte for byte");
    });
    checkStep([&] { verifier.verifyRelease(input, keyset); });
    return 0;
}
