#pragma once
// The C boundary: the per-thread last-error text and the guard every entry runs inside.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace vw::ffi {

// Copies the message with NULs turned into blanks; stays until the next failure on this thread.
void setError(std::string message);
const char *lastError();

template <class R, class F> R guarded(R failValue, bool storesText, F &&body) noexcept {
    try {
        return body();
    } catch (const std::exception &e) {
        if (storesText) setError(std::string("velmora-world panicked: ") + e.what());
    } catch (...) {
        if (storesText) setError("velmora-world panicked: panic");
    }
    return failValue;
}

template <class F> void guardedVoid(bool storesText, F &&body) noexcept {
    guarded(0, storesText, [&] {
        body();
        return 0;
    });
}

// Whether [p, p + len) is a usable range: not null (unless len is 0) and not wrapping.
inline bool rangeOk(const void *p, size_t len) {
    if (len == 0) return true;
    if (!p) return false;
    uintptr_t end;
    return !__builtin_add_overflow(reinterpret_cast<uintptr_t>(p), len, &end);
}

} // namespace vw::ffi
