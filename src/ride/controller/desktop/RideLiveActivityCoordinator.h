#pragma once

namespace tarvik {

// The ride's live activity on the lock screen of other platforms; the desktop shows nothing for
// it, so it holds nothing and does nothing. The controller keeps one from its construction.
class RideLiveActivityCoordinator {
};

} // namespace tarvik
