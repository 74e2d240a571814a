#pragma once

namespace tarvik {

// The length stepper of a hosted ride: it walks the offered lengths, starting from the first
// offered length at least as long as the ride (the last one for a longer ride), so a length
// that is not offered (an edited 47-minute ride) steps to its neighbours.
struct DeskHostLength {
    // The offered length the stepper stands on for `minutes`.
    static int index(int minutes);
    static bool canShorten(int minutes);
    static bool canLengthen(int minutes);
    // One offered length shorter or longer; the ends stay where they are.
    static int shorter(int minutes);
    static int longer(int minutes);
};

} // namespace tarvik
