#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvik {

// The fixed data of the stylised hill landscape behind the ride's loading cover: two palettes
// and the shapes (stars, clouds, four ridgelines), made once per process from fixed seeds by a
// small linear congruential generator, so every run draws the same picture.
struct DeskLandscapeSpec {
    struct Stop {
        std::uint32_t hex = 0; // 0xRRGGBB
        double alpha = 1;
        double location = 0;
        bool operator==(const Stop&) const = default;
    };
    struct Road {
        Stop edge;
        Stop surface;
        Stop dash;
        bool operator==(const Road&) const = default;
    };
    struct Palette {
        std::vector<Stop> sky;
        double stars = 0;
        double clouds = 0;
        std::vector<Stop> glow;
        Stop sun;
        std::array<std::uint32_t, 4> ridges {};
        Road road;
        bool operator==(const Palette&) const = default;
    };
    struct Layer {
        double base = 0;
        double amp = 0;
        std::uint64_t seed = 0;
        double tilt = 0;
        double rough = 0;
    };
    struct Star {
        double x, y, size, alpha;
    };
    struct Cloud {
        double x, y, width, height, alpha;
    };

    static const Palette& morning();
    static const Palette& dusk();
    static const std::array<Layer, 4>& layers();
    // 129 heights per layer, each profile spanning exactly 0..1.
    static const std::array<std::vector<double>, 4>& ridges();
    static const std::vector<Star>& stars();
    static const std::vector<Cloud>& clouds();
    // The top edge of layer `layer`'s ridge at sample k of its ridgeline (t = k / 128 from the
    // left edge to the right), as a fraction of the height from the top.
    static double ridgeTop(std::size_t layer, std::size_t k);

    // n + 1 heights by midpoint displacement from a generator seeded with `seed`.
    static std::vector<double> ridgeline(std::uint64_t seed, double rough, int n);
};

} // namespace tarvik
