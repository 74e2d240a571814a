#pragma once

#include "ride/screen/DeskFollowMapData.h"

namespace tarvik {

// What the tests read inside DeskFollowMapData: state the program keeps to itself.
struct DeskFollowMapDataInternals {
    // The number of times `of` built data, for the cache's tests.
    static int builds() { return DeskFollowMapData::builds(); }
};

} // namespace tarvik
