#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tarvik {

// A volume mounted read-only, for the tests of what the app and the helper do with an app folder
// on one: a small tmpfs mounted over a folder in a mount namespace of a child process's own (in
// a user namespace too when the tests do not run as root), so nothing outside the child sees it.
class UpdateTestReadOnlyVolume {
public:
    // Mounts the volume over the existing folder `at`, runs `prepare` to fill it while it is still
    // writable, mounts it read-only and answers what `check` answers there (0 to 119), or 127
    // when either threw, the child died or it ran past `pollLimit` polls of 100 ms (then it is
    // killed). None, with the reason in `whyNot`, when the volume cannot be made here: no
    // namespaces or mounts, or a test process running other threads, which a forked child running
    // `prepare` and `check` could find holding a lock for ever.
    static std::optional<int> run(const std::filesystem::path& at, const std::function<void(const std::filesystem::path&)>& prepare,
                                  const std::function<int()>& check, std::string& whyNot, int pollLimit = 600);
};

} // namespace tarvik
