#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The rider's choice whether a ride's Strava post carries the ride description: the saved choice,
// the draft the switch changes until the host commits it, the note that says so and the preview
// of the lines the description adds.
struct StravaRideDescription {
    enum class NoteStyle { desktop, phoneReview, phoneSaved };
    struct Note {
        std::optional<std::string> lead;
        std::string body;
        bool operator==(const Note&) const = default;
    };

    std::optional<bool> saved; // none until loaded
    std::optional<bool> draft; // the rider's change, cleared by switching back to `saved`

    // The draft, else the saved choice, else on.
    bool isOn() const { return draft ? *draft : saved.value_or(true); }
    // Sets the draft, or clears it when `on` is the saved choice.
    void setOn(bool on);
    // A change to commit: a draft that differs from a known saved choice.
    bool changed() const { return draft && saved && *draft != *saved; }
    std::optional<Note> note(NoteStyle style, const std::string& website) const;

    // The non-empty lines of the description the backend reported, when it reported any; else
    // the course, a highlight and the product's address.
    static std::vector<std::string> previewLines(const std::optional<std::string>& reported,
                                                 const std::optional<std::string>& courseName,
                                                 const std::string& website);
    // The product's address as a rider reads it: the host of the web site setting.
    static std::string website(const std::string& url);
};

bool parse(const std::string& raw, StravaRideDescription::NoteStyle* out);

} // namespace tarvik
