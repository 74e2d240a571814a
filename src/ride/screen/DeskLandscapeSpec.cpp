/*
 * Serves the landscape's palettes and layers as constant tables and derives its shapes from seeded
 * draws. Each table is a function-local static, built on the first call and returned by reference
 * afterwards. The layer rows supply seed and roughness for the ridgelines, and `ridgeTop` puts
 * layer and ridgeline together into a height. The draws form one fixed sequence per seed, so
 * adding, removing or reordering one changes the values that follow.
 */
#include "ride/screen/DeskLandscapeSpec.h"

#include <algorithm>

namespace tarvik {

namespace {

// The 64-bit linear congruential generator of the landscape; a draw lies in 0..1 inclusive.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : state(seed) {}
    double draw()
    {
        // Unsigned overflow wraps modulo 2^64, which is the modulus of the generator.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes 24 bits from the upper part of the state; dividing by 2^24 - 1 makes exactly 1.0
        // possible.
        return static_cast<double>((state >> 33) & 0xFFFFFF) / 16777215.0;
    }

private:
    std::uint64_t state;
};

} // namespace

const DeskLandscapeSpec::Palette& DeskLandscapeSpec::morning()
{
    // Filled by position: sky, stars, clouds, glow, sun, ridges, road. Swapping the two plain
    // numbers would still compile.
    static const Palette palette {
        {{0xA9B4E8, 1, 0}, {0xC9C6F0, 1, 0.34}, {0xEAD9F2, 1, 0.6}, {0xFBE6E4, 1, 0.82}},
        0,
        1,
        {{0xFFFAF0, 0.95, 0}, {0xFFE9D6, 0.55, 0.22}, {0xF6D9EA, 0, 1}},
        {0xFFFDF7, 1, 0},
        {0x9E8BD3, 0xB7A7E2, 0xD2C8EF, 0xECE7F7},
        {{0x8F80BF, 1, 0}, {0xB9ACDF, 1, 0}, {0xFFFFFF, 0.8, 0}},
    };
    return palette;
}

const DeskLandscapeSpec::Palette& DeskLandscapeSpec::dusk()
{
    static const Palette palette {
        {{0x131222, 1, 0}, {0x2C2350, 1, 0.38}, {0x5E4596, 1, 0.62}, {0x9C7FD6, 1, 0.82}},
        1,
        0,
        {{0xD8C4FF, 0.8, 0}, {0xB58CFF, 0.35, 0.25}, {0xB58CFF, 0, 1}},
        {0xF4EEFF, 0.95, 0},
        {0x6F5A9E, 0x4A3C74, 0x2F2849, 0x1C1B24},
        {{0x121118, 1, 0}, {0x5D5180, 1, 0}, {0xE6DCFF, 0.6, 0}},
    };
    return palette;
}

const std::array<DeskLandscapeSpec::Layer, 4>& DeskLandscapeSpec::layers()
{
    static const std::array<Layer, 4> table {{
        {0.6, 0.34, 11, 0.0, 0.62},
        {0.72, 0.32, 12, 0.0, 0.58},
        {0.88, 0.28, 13, 0.2, 0.55},
        {1.04, 0.24, 14, 0.8, 0.5},
    }};
    return table;
}

std::vector<double> DeskLandscapeSpec::ridgeline(std::uint64_t seed, double rough, int n)
{
    // Zero gives a single 0 and a negative n an empty vector.
    if (n < 1)
        return std::vector<double>(static_cast<std::size_t>(std::max(n + 1, 0)), 0.0);
    std::vector<double> v(static_cast<std::size_t>(n) + 1, 0.0);
    Generator g(seed);
    // This draw is discarded, but it moves the sequence on and so shapes the whole profile.
    g.draw();
    v[0] = g.draw();
    v[static_cast<std::size_t>(n)] = g.draw();
    double amplitude = 1;
    // With n = 4 the first pass sets sample 2 from 0 and 4, the second sets 1 and 3 from their
    // neighbours. Halving reaches every sample when n is a power of two, as 128 is.
    for (int d = n; d > 1; d /= 2) {
        const int h = d / 2;
        for (int i = h; i < n; i += d) {
            const double r = g.draw();
            v[static_cast<std::size_t>(i)] =
                amplitude * (r - 0.5) + (v[static_cast<std::size_t>(i - h)] + v[static_cast<std::size_t>(i + h)]) / 2;
        }
        // At a roughness of 0.62 the displacement is at most 0.5, then 0.31, then about 0.19.
        amplitude *= rough;
    }
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    // Copied out because the loop below overwrites the elements the iterators point to.
    const double lo = *low;
    const double span = *high - *low;
    for (double& x : v)
        x = span > 0 ? (x - lo) / span : 0;
    return v;
}

const std::array<std::vector<double>, 4>& DeskLandscapeSpec::ridges()
{
    static const std::array<std::vector<double>, 4> profiles = [] {
        std::array<std::vector<double>, 4> out;
        for (std::size_t i = 0; i < 4; ++i)
            out[i] = ridgeline(layers()[i].seed, layers()[i].rough, 128);
        return out;
    }();
    return profiles;
}

double DeskLandscapeSpec::ridgeTop(std::size_t layer, std::size_t k)
{
    // `at` throws for a layer above 3, and below for a sample above 128.
    const Layer& at = layers().at(layer);
    const std::vector<double>& profile = ridges().at(layer);
    const double t = static_cast<double>(k) / static_cast<double>(profile.size() - 1);
    return at.base - at.amp * profile.at(k) - at.amp * at.tilt * t;
}

const std::vector<DeskLandscapeSpec::Star>& DeskLandscapeSpec::stars()
{
    static const std::vector<Star> list = [] {
        Generator g(0x3BB6E9039537AFB6ULL);
        std::vector<Star> out;
        for (int i = 0; i < 90; ++i) {
            Star s {};
            // Drawn in separate statements, which fixes their order. Sizes fall in 0.3 to 1.4 and
            // alphas in 0.1 to 0.7.
            s.x = g.draw();
            s.y = g.draw() * 0.34;
            s.size = g.draw() * 1.1 + 0.3;
            s.alpha = g.draw() * 0.6 + 0.1;
            out.push_back(s);
        }
        return out;
    }();
    return list;
}

const std::vector<DeskLandscapeSpec::Cloud>& DeskLandscapeSpec::clouds()
{
    static const std::vector<Cloud> list = [] {
        Generator g(0x392596C03B58DF84ULL);
        std::vector<Cloud> out;
        for (int i = 0; i < 7; ++i) {
            Cloud c {};
            // Ranges from -0.05 to 1.05, slightly past both ends of 0 to 1.
            c.x = g.draw() * 1.1 - 0.05;
            c.y = g.draw() * 0.3 + 0.08;
            c.width = g.draw() * 0.22 + 0.16;
            c.height = g.draw() * 0.04 + 0.035;
            c.alpha = g.draw() * 0.35 + 0.35;
            out.push_back(c);
        }
        return out;
    }();
    return list;
}

} // namespace tarvik
