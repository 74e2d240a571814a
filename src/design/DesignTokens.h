#pragma once

#include <array>
#include <cstdint>

namespace tarvik {

// The seven power-zone colours: the desktop day theme's and the shared screens' (night) set.
struct DesignTokens {
    static constexpr std::array<std::uint32_t, 7> zonesDay {0x43c572, 0x2bb8bc, 0xf7c93b, 0xf88c3b,
                                                            0xec4f7a, 0xd03868, 0xa457ec};
    static constexpr std::array<std::uint32_t, 7> zonesNight {0x3da35d, 0x2e9e9e, 0xe6b93d, 0xe8873d,
                                                              0xd6537a, 0xb23a5c, 0x7a3e9d};
};

} // namespace tarvik
