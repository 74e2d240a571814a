#pragma once

#include "foundation/Error.h"

#include <string>

namespace tarvik {

// The square crop a club logo is made from: the source image's pixel size, the zoom (1 when an
// image is opened) and the crop's centre in image pixels (the image's middle at first).
struct DeskLogoCrop {
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };

    double width = 0;
    double height = 0;
    double zoom = 1;
    Point center;

    bool operator==(const DeskLogoCrop&) const = default;

    // A crop of an image of that size as the logo sheet opens it.
    static DeskLogoCrop opening(double width, double height) { return {width, height, 1, {width / 2, height / 2}}; }

    // The smallest side a logo image may have.
    static constexpr int minimumSide = 512;
    // The most a chosen file may weigh and hold, checked before it is decoded: a larger one is
    // refused rather than risking the memory of decoding it.
    static constexpr long long maximumBytes = 40LL * 1024 * 1024;
    static constexpr long long maximumPixels = 50LL * 1000 * 1000;

    // Why a chosen file cannot become a logo.
    class Problem : public Error {
    public:
        enum class Kind { tooSmall,
                          tooLarge,
                          unreadable };

        static Problem tooSmall(int width, int height) { return Problem(Kind::tooSmall, width, height); }
        // A file over `maximumBytes`, or an image over `maximumPixels` (its size, when known).
        static Problem tooLarge(int width = 0, int height = 0) { return Problem(Kind::tooLarge, width, height); }
        static Problem unreadable() { return Problem(Kind::unreadable, 0, 0); }

        Kind kind;
        int width; // of a too small or too large image
        int height;

        bool operator==(const Problem& other) const
        {
            return kind == other.kind && (kind != Kind::tooSmall || (width == other.width && height == other.height));
        }

        // "This image is 400 × 300 px. Use one at least 512 × 512."
        std::string description() const override;
        std::string errorDescription() const { return description(); }

    private:
        Problem(Kind kind, int width, int height) : kind(kind), width(width), height(height) {}
    };
};

} // namespace tarvik
