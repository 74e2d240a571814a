#pragma once

#include <functional>

namespace tarvik {

// The update client's side of launching: the interlock that keeps the helper from swapping the
// install while this process runs.
class MacUpdateInstaller {
public:
    // Returns once the process may open rider data; refusal and hand-over end the process.
    static void recordLaunch(double wait, const std::function<void()>& beforeHandover = {},
                             const std::function<void()>& refuse = {});
};

} // namespace tarvik
