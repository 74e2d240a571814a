// Which renderer the pages get: the software one where OpenGL itself runs on the CPU (or is
// missing), the GPU's elsewhere, and whatever the rider asked Qt for when they asked.

#include "QuickRendererChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarvik {
namespace {

TEST(QuickRendererChoice, SoftwareRasterizersAreKnownByTheirRendererString)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    for (const Case& c : std::initializer_list<Case> {
             {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
             {"softpipe", true},
             {"Software Rasterizer", true},
             {"Mesa OffScreen / swrast", true},
             {"Google SwiftShader", true},
             {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
             {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
             {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
             {"", false},
         })
        EXPECT_EQ(QuickRendererChoice::isSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

TEST(QuickRendererChoice, NoOpenGLMeansSoftwareAndTheRidersOwnChoiceAlwaysStands)
{
    EXPECT_TRUE(QuickRendererChoice::prefersSoftware(std::nullopt, false));
    EXPECT_TRUE(QuickRendererChoice::prefersSoftware(std::string("llvmpipe (LLVM 15.0.6, 256 bits)"), false));
    EXPECT_FALSE(QuickRendererChoice::prefersSoftware(std::string("Mesa Intel(R) Xe Graphics (TGL GT2)"), false));
    EXPECT_FALSE(QuickRendererChoice::prefersSoftware(std::nullopt, true));
    EXPECT_FALSE(QuickRendererChoice::prefersSoftware(std::string("llvmpipe (LLVM 15.0.6, 256 bits)"), true));
}

// The OpenGL question is asked in a child process, so what it loads leaves with the child.
TEST(QuickRendererChoice, AChildAnswersOnlyWhenItEndsWell)
{
    QuickRendererChoice::ChildAnswer told([] { return std::optional<std::string>("llvmpipe (LLVM 15.0.6, 256 bits)"); });
    EXPECT_EQ(told.answer(30), std::optional<std::string>("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_EQ(told.answer(30), std::nullopt) << "asked once";

    QuickRendererChoice::ChildAnswer none([] { return std::optional<std::string>(); });
    EXPECT_EQ(none.answer(30), std::nullopt);
    // A driver that brings the child down answers nothing, and the parent goes on.
    QuickRendererChoice::ChildAnswer crashed([]() -> std::optional<std::string> { std::abort(); });
    EXPECT_EQ(crashed.answer(30), std::nullopt);
    QuickRendererChoice::ChildAnswer thrown([]() -> std::optional<std::string> { throw std::runtime_error("no display"); });
    EXPECT_EQ(thrown.answer(30), std::nullopt);
    // An answer is cut at its bound, never read without end.
    QuickRendererChoice::ChildAnswer long_([] { return std::optional<std::string>(std::string(100000, 'x')); });
    EXPECT_EQ(long_.answer(30), std::string(QuickRendererChoice::ChildAnswer::maxAnswerBytes, 'x'));
}

} // namespace
} // namespace tarvik
