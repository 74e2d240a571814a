// Fuzz target: the reader of world relay frames. Every frame either decodes or is refused with a
// reason, within the bounds the reader promises, and the same frame always reads the same.
#include "world_session/WorldMessage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting makes the fuzzer stop and keep the input that broke the check.
[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// An absent value passes: a frame may leave a field out, and only a number that was read can be
// non-finite.
bool finite(const std::optional<double>& value)
{
    return !value || std::isfinite(*value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = WorldMessageDecoder::decode(text);
    if (!result.message) {
        // Reads the refusal unchecked, so the decoder has to set one whenever it gives no message.
        if (!*result.refusal)
            broken("a refused frame without a reason");
        return 0;
    }
    const WorldMessage& m = *result.message;
    // The bound is inclusive: exactly maxRiders riders pass, one more fails.
    if (m.riders && m.riders->size() > WorldMessageDecoder::maxRiders)
        broken("more riders kept than the bound");
    // Pointers spare copying the optionals; a new numeric field is checked only once it is listed
    // here.
    for (const auto* value : {&m.d, &m.v, &m.c, &m.wkg, &m.now, &m.at, &m.st}) {
        if (!finite(*value))
            broken("a non-finite number was read");
    }
    for (const auto* t : {&m.name, &m.e, &m.country, &m.userId}) {
        if (*t && (*t)->size() > WorldMessageDecoder::maxText)
            broken("a text longer than the bound was read");
    }
    if (m.riders) {
        for (const WorldRiderInfo& r : *m.riders) {
            if (!finite(r.d) || !finite(r.v) || !finite(r.c) || !finite(r.wkg))
                broken("a rider with a non-finite number was read");
        }
    }
    if (m.event && (!std::isfinite(m.event->startAt) || !std::isfinite(m.event->endAt)))
        broken("an event with a non-finite time was read");
    // Decoding the same bytes twice shows up state carried between calls. The finite checks come
    // first because a NaN never equals itself and would be reported here as a differing read.
    const auto again = WorldMessageDecoder::decode(text);
    if (!again.message || !(*again.message == m))
        broken("the same frame read differently");
    return 0;
}
