#include "VulkanDriverChoice.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(VulkanDriverChoice, SelectsMesasCpuDriverAloneOnlyWhereItIsTheDeviceAndTheRiderChoseNone)
{
    struct Case {
        std::optional<std::string> answer;
        bool chosenByRider;
        std::optional<std::string> selection;
    };
    const Case cases[] = {
        {std::string("llvmpipe"), false, std::string("*lvp*")},
        {std::string("llvmpipe"), true, std::nullopt}, // the rider's own choice stands
        {std::string("other"), false, std::nullopt},    // a GPU: every driver may be needed
        {std::nullopt, false, std::nullopt},            // no device, or a child that failed
        {std::string(""), false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VulkanDriverChoice::selection(c.answer, c.chosenByRider), c.selection)
            << c.answer.value_or("(none)") << (c.chosenByRider ? ", chosen" : "");
}

} // namespace
} // namespace tarvik
