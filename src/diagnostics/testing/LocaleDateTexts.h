#pragma once

// 19:03 on 3 January 2027 as each display locale writes an abbreviated date with its time to the
// minute: what every line that shows such a start reads.

namespace tarvik::testing {

struct LocaleDateText {
    const char* locale;
    const char* text;
};

inline constexpr LocaleDateText startTexts[] = {
    {"en_US", "Jan 3, 2027, 7:03 PM"},
    {"en_GB", "3 Jan 2027, 19:03"},
    {"de_DE", "3. Jan. 2027, 19:03"},
    {"ja_JP", "2027年1月3日 19:03"},
    {"zh_CN", "2027年1月3日 19:03"},
};

} // namespace tarvik::testing
