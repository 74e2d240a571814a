/*
 * Computes zoom factors from sizes alone, keeping no state; the results are plain numbers or text.
 */
#include "desktop/DeskZoomRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik::DeskZoomRules {

double windowLimit(double width, double height)
{
    return std::max(1.0, std::min(height / referenceHeight, width / referenceWidth));
}

double automaticZoom(double widthMillimetres, double heightMillimetres, double widthPoints, double)
{
    const double diagonal = std::sqrt(widthMillimetres * widthMillimetres + heightMillimetres * heightMillimetres);
    // 25.4 mm make an inch. A missing size has diagonal 0 and also ends here.
    if (std::isnan(diagonal) || diagonal / 25.4 < 40)
        return 1.0;
    const double distance = std::max(diagonal * 1.5 / 1000, 2.0);
    const double wanted = distance * 0.2 / 0.55;
    const double actual = widthMillimetres / widthPoints;
    // For 1439 x 809 mm at 1920 points, wanted is about 0.900 and actual 0.749 mm per point; the
    // ratio 1.201 rounds to 1.2.
    const double zoom = std::round(wanted / actual * 20) / 20;
    // The negated comparison also sends NaN to 1.0.
    if (!(zoom > 1.0))
        return 1.0;
    return std::min(zoom, largest);
}

std::string percent(double factor)
{
    const long long whole = std::llround(factor * 100);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole).ptr;
    return std::string(buffer, end) + "%";
}

} // namespace tarvik::DeskZoomRules
