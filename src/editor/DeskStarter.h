#pragma once

#include "editor/BlockDraft.h"

#include <array>
#include <string>
#include <vector>

namespace tarvik {

// The small complete workouts the empty editor offers.
enum class DeskStarter { endurance,
                         sweetSpot,
                         vo2,
                         rampTest };

inline constexpr std::array<DeskStarter, 4> allDeskStarters {DeskStarter::endurance, DeskStarter::sweetSpot,
                                                             DeskStarter::vo2, DeskStarter::rampTest};

namespace DeskStarters {
std::string title(DeskStarter starter);
std::string detail(DeskStarter starter);
// Fresh drafts (new ids) on every call.
std::vector<BlockDraft> drafts(DeskStarter starter);
} // namespace DeskStarters

} // namespace tarvik
