/*
 * Chooses the frame a direction button should lead to, or the one closest to a point. next runs
 * distance on each candidate, drops those that do not lie that way, and ranks the rest by overlap
 * and score. Results are indexes into the given list, so they hold only while its order stays the
 * same; an empty list gives none.
 */
#include "desktop/DesktopControllerFocus.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::optional<DesktopControllerFocus::Distance> DesktopControllerFocus::distance(const Rect& f, const Rect& c,
                                                                                 ControllerNavigation button)
{
    // The comparisons are strict, so frames that merely touch at an edge share no band.
    const bool columns = f.minX() < c.maxX() && c.minX() < f.maxX();
    const bool rows = c.minY() < f.maxY() && f.minY() < c.maxY();
    switch (button) {
    case ControllerNavigation::up:
        // The centre must be more than one point higher and the top edge higher too. A taller
        // frame around the same centre, or one nearly level, is therefore not "up".
        if (!(c.midY() < f.midY() - 1 && c.minY() < f.minY()))
            return std::nullopt;
        // Partly overlapping frames would give a negative gap, which squaring would turn into a
        // penalty, so it stops at 0.
        return Distance {std::max(f.minY() - c.maxY(), 0.0), std::abs(c.midX() - f.midX()), columns};
    case ControllerNavigation::down:
        if (!(c.midY() > f.midY() + 1 && c.maxY() > f.maxY()))
            return std::nullopt;
        return Distance {std::max(c.minY() - f.maxY(), 0.0), std::abs(c.midX() - f.midX()), columns};
    case ControllerNavigation::left:
        if (!(c.midX() < f.midX() - 1 && c.minX() < f.minX()))
            return std::nullopt;
        return Distance {std::max(f.minX() - c.maxX(), 0.0), std::abs(c.midY() - f.midY()), rows};
    case ControllerNavigation::right:
        if (!(c.midX() > f.midX() + 1 && c.maxX() > f.maxX()))
            return std::nullopt;
        return Distance {std::max(c.minX() - f.maxX(), 0.0), std::abs(c.midY() - f.midY()), rows};
    case ControllerNavigation::select:
    case ControllerNavigation::back:
        break;
    }
    return std::nullopt;
}

std::optional<std::size_t> DesktopControllerFocus::next(const Rect& from, ControllerNavigation button,
                                                        const std::vector<Rect>& among)
{
    std::optional<std::size_t> best;
    double bestScore = 0;
    bool bestOverlaps = false;
    for (std::size_t i = 0; i < among.size(); ++i) {
        const Rect& c = among[i];
        // Equal frames contain each other and are skipped as well.
        if (c.contains(from) || from.contains(c))
            continue;
        const auto d = distance(from, c, button);
        if (!d)
            continue;
        // Distance along the direction weighs 13 times the sideways drift.
        const double score = 13 * d->gap * d->gap + d->offset * d->offset;
        // With equal overlap, gap 10 and offset 0 score 1300 and lose to gap 0 and offset 30 with
        // 900. An overlapping candidate beats any other whatever the scores.
        const bool replaces = !best || (d->overlaps && !bestOverlaps) ||
                              (d->overlaps == bestOverlaps && score < bestScore);
        if (replaces) {
            best = i;
            bestScore = score;
            bestOverlaps = d->overlaps;
        }
    }
    return best;
}

std::optional<std::size_t> DesktopControllerFocus::nearest(Point point, const std::vector<Rect>& among)
{
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < among.size(); ++i) {
        const double dx = among[i].midX() - point.x;
        const double dy = among[i].midY() - point.y;
        // The squared distance orders the frames just as the root would.
        const double d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace tarvik
