#pragma once

#include <string>

namespace tarvik {

// A reading with a caption below it ("6.2" "%" "average").
struct DeskLabeledReading {
    std::string value;
    std::string unit;
    std::string label;

    friend bool operator==(const DeskLabeledReading&, const DeskLabeledReading&) = default;
};

} // namespace tarvik
