// The description choice of a ride's Strava post: the draft against the saved choice, the note of
// each style, and the preview lines.

#include "ride/page/StravaRideDescription.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Style = StravaRideDescription::NoteStyle;
using Note = StravaRideDescription::Note;

// Walks one object through the switch's states, so each step builds on the one before.
TEST(StravaRideDescription, TheSwitchKeepsADraftOnlyWhileItDiffersFromTheSavedChoice)
{
    StravaRideDescription d;
    EXPECT_TRUE(d.isOn()); // nothing known: on
    d.saved = true;
    // Differs from the saved true, so it becomes a draft that isOn() prefers and changed()
    // reports.
    d.setOn(false);
    EXPECT_FALSE(d.isOn());
    EXPECT_TRUE(d.changed());
    // Back at the saved choice the draft is cleared, not set to true, so nothing is left to
    // commit.
    d.setOn(true);
    EXPECT_TRUE(d.isOn());
    EXPECT_FALSE(d.changed());
}

// Covers the styles with and without a draft; the phone styles differ only in the lead, which
// names the button to press.
TEST(StravaRideDescription, TheNoteSaysWhenADraftIsSavedAndWhatOffMeans)
{
    // `switched` is the position the rider moves the switch to; none means it was not touched.
    struct Case {
        std::optional<bool> saved;
        std::optional<bool> switched;
        Style style;
        std::optional<Note> note;
    };
    const std::string off = "Off for your Strava uploads.";
    const std::string future = "Also your setting for future Strava uploads.";
    // In each row with a switch the new position differs from the saved one. An equal one would
    // clear the draft and expect the note of an untouched switch.
    const Case cases[] = {
        {true, std::nullopt, Style::desktop, std::nullopt},
        {true, std::nullopt, Style::phoneSaved, std::nullopt},
        {false, std::nullopt, Style::phoneReview, Note {std::nullopt, off}},
        {false, std::nullopt, Style::phoneSaved, Note {std::nullopt, off}},
        {false, std::nullopt, Style::desktop,
         Note {std::nullopt, "Off for your Strava uploads. Turn on to add the course, a highlight and tarvik.app."}},
        {true, false, Style::desktop,
         Note {"Saved when you press Done.", "Removes it from this ride and becomes your setting for all future Strava uploads."}},
        {false, true, Style::desktop,
         Note {"Saved when you press Done.", "Adds it to this ride and becomes your setting for all future Strava uploads."}},
        {true, false, Style::phoneReview, Note {"Saved when you tap Save.", future}},
        {true, false, Style::phoneSaved, Note {"Saved when you tap Done.", future}},
    };
    for (const auto& c : cases) {
        StravaRideDescription d;
        // Has to come before setOn(), which compares the new position with the saved choice to
        // decide whether a draft is needed.
        d.saved = c.saved;
        if (c.switched)
            d.setOn(*c.switched);
        // The failure message reads *c.saved, so each row must give a saved choice; a row with
        // none would need another message.
        EXPECT_EQ(d.note(c.style, "tarvik.app"), c.note) << static_cast<int>(c.style) << " " << *c.saved;
    }
}

TEST(StravaRideDescription, ThePreviewShowsTheReportedLinesElseTheDefaultOnes)
{
    using V = std::vector<std::string>;
    // The empty line and the line of two spaces disappear, the carriage return is cut, and the
    // course name is ignored because reported lines exist.
    EXPECT_EQ(StravaRideDescription::previewLines("Alpe climb\n\n  \nKept it steady\r\n", "Alpe", "tarvik.app"),
              (V {"Alpe climb", "Kept it steady"}));
    // With nothing reported, the course comes first, then the highlight, then the site.
    EXPECT_EQ(StravaRideDescription::previewLines(std::nullopt, "Watopia Hills", "tarvik.app"),
              (V {"\U0001F4CD Watopia Hills", "\u2728 A highlight from this ride", "\U0001F6B4 tarvik.app"}));
    // No known course: two lines; a reported text of blanks counts as none.
    EXPECT_EQ(StravaRideDescription::previewLines("\n \n", std::nullopt, "tarvik.app"),
              (V {"\u2728 A highlight from this ride", "\U0001F6B4 tarvik.app"}));
}

TEST(StravaRideDescription, TheWebSiteShowsAsItsHost)
{
    EXPECT_EQ(StravaRideDescription::website("https://www.tarvik.app/ride"), "tarvik.app");
    EXPECT_EQ(StravaRideDescription::website("https://tarvik.example"), "tarvik.example");
    // An empty setting passes through each search without a match and stays empty.
    EXPECT_EQ(StravaRideDescription::website(""), "");
}

} // namespace
} // namespace tarvik
