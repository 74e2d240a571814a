// The library's keyboard side on its own: the selection's moves and the cards they touch, and
// the Qt keys it reads as the library's keys.

#include "library/page/DeskLibraryKeySelection.h"

#include "foundation/qt/testing/TestApplication.h"
#include "testing/qt/SignalLog.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Runs the selection through one sequence of moves and the key reading through a table of separate
// cases. The moves share a single selection object, so each step starts from the card the step
// before left and their order matters. A signal log on that object shows whether a move was
// announced.
TEST(DeskLibraryKeySelectionTest, AMoveTouchesTheCardLeftAndTheCardReached)
{
    testApplication();
    DeskLibraryKeySelection keys;
    testing::SignalLog log(&keys);
    struct Step {
        std::optional<int> to;
        std::vector<int> touched;
    };
    const Step steps[] = {
        {std::nullopt, {}},
        {2, {2}},
        {2, {}},
        {3, {2, 3}},
        {std::nullopt, {3}},
        {std::nullopt, {}},
    };
    for (const Step& step : steps) {
        const bool moves = !step.touched.empty();
        EXPECT_EQ(log.during([&] { EXPECT_EQ(keys.select(step.to), step.touched); }),
                  moves ? std::vector<std::string> {"changed"} : std::vector<std::string>())
            << step.to.value_or(-1);
        EXPECT_EQ(keys.card(), step.to);
    }
}

// Return and keypad Enter must read alike, and the keypad flag must set neither `command` nor
// `other`. Control with Shift sets both. A and Control+F stand for keys that give no press at all,
// with or without a modifier.
TEST(DeskLibraryKeySelectionTest, QtKeysReadAsTheLibrarysKeys)
{
    struct Case {
        int key;
        int modifiers;
        std::optional<DeskLibraryKey> reads;
        bool command;
        bool other;
    };
    const Case cases[] = {
        {Qt::Key_Return, 0, DeskLibraryKey::return_, false, false},
        {Qt::Key_Enter, Qt::KeypadModifier, DeskLibraryKey::return_, false, false},
        {Qt::Key_S, Qt::ControlModifier, DeskLibraryKey::s, true, false},
        {Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier, DeskLibraryKey::backspace, true, true},
        {Qt::Key_Left, Qt::AltModifier, DeskLibraryKey::left, false, true},
        {Qt::Key_Down, Qt::MetaModifier, DeskLibraryKey::down, false, true},
        {Qt::Key_Tab, 0, DeskLibraryKey::tab, false, false},
        {Qt::Key_Escape, 0, DeskLibraryKey::escape, false, false},
        {Qt::Key_Space, 0, DeskLibraryKey::space, false, false},
        {Qt::Key_A, 0, std::nullopt, false, false},
        {Qt::Key_F, Qt::ControlModifier, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        const auto press = DeskLibraryKeySelection::press(c.key, c.modifiers);
        // An assertion rather than an expectation: it leaves the test on a mismatch, so `*c.reads`
        // below is never read from an empty optional.
        ASSERT_EQ(press.has_value(), c.reads.has_value()) << c.key;
        if (!press)
            continue;
        EXPECT_EQ(press->key, *c.reads) << c.key;
        EXPECT_EQ(press->command, c.command) << c.key;
        EXPECT_EQ(press->other, c.other) << c.key;
    }
}

} // namespace
} // namespace tarvik
