/*
 * Runs GamepadShifter against SDL virtual joysticks and a hand-driven clock, so neither hardware
 * nor waiting is involved. A test sets a button on a VirtualPad and calls turn(), which moves the
 * clock on by one poll interval; what the shifter reports through its callback lands in a vector
 * the test compares. A button change has no effect on that vector until the next turn(), so each
 * press or release that should be seen needs its own. GamepadShifterInternals supplies the count
 * of attached controllers, which shows whether a pad was accepted at all.
 */
#include "devices/gamepad/GamepadShifter.h"

#include "testing/ManualScheduler.h"
#include "devices/gamepad/testing/GamepadShifterInternals.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <signal.h>

namespace tarvik {
namespace {

// A virtual SDL joystick, opened so its buttons can be set; released with the test.
struct VirtualPad {
    int index = -1;
    SDL_Joystick* joystick = nullptr;

    explicit VirtualPad(SDL_JoystickType type)
    {
        // SDL counts these calls per subsystem, so the matching quit in the destructor gives back
        // only this pad's share, and a shifter still alive keeps its own.
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        SDL_VirtualJoystickDesc desc {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "tarvik test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        // A failed attach leaves index negative and joystick null; the destructor checks each
        // before releasing it, closing the handle before the device is detached.
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad()
    {
        if (joystick)
            SDL_JoystickClose(joystick);
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    void set(SDL_GameControllerButton button, bool pressed)
    {
        SDL_JoystickSetVirtualButton(joystick, button, pressed ? 1 : 0);
    }
};

struct GamepadShifterTest : ::testing::Test {
    ManualScheduler clock;
    std::vector<ShiftInput> inputs;

    std::unique_ptr<GamepadShifter> make(std::vector<ShiftInput>& into)
    {
        // The callback keeps a reference to the vector, which must therefore outlive the shifter.
        return std::make_unique<GamepadShifter>(clock, [&into](ShiftInput input) { into.push_back(input); });
    }
    void turn() { clock.advance(GamepadShifter::pollSeconds); }
};

TEST_F(GamepadShifterTest, ShoulderButtonsOfAConnectedPadShiftOncePerPress)
{
    VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
    auto shifter = make(inputs);
    ASSERT_TRUE(shifter->isActive());
    turn();
    EXPECT_EQ(GamepadShifterInternals::attachedCount(*shifter), 1u);

    pad.set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    // Five polls with the button down must add one input, not five: the press counts, not the held
    // state.
    for (int i = 0; i < 5; ++i)
        turn(); // held
    pad.set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    turn();
    EXPECT_EQ(inputs, std::vector<ShiftInput> {ShiftInput::up()});

    // Both shoulders go down within one poll. Their order is left open, so the inputs are counted:
    // one up from before plus one down and one up make 3, and the A button adds none.
    pad.set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    pad.set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    turn();
    pad.set(SDL_CONTROLLER_BUTTON_A, true);
    turn();
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(std::count(inputs.begin(), inputs.end(), ShiftInput::down()), 1);
    EXPECT_EQ(std::count(inputs.begin(), inputs.end(), ShiftInput::up()), 2);
}

// SDL's event setup can replace a default SIGINT or SIGTERM action with a handler that only posts
// a quit event; this test requires the default to stay in force while a shifter exists.
TEST_F(GamepadShifterTest, TheAppStillEndsOnInterruptAndTerminate)
{
    // Default actions first (a test runner may start us with SIGINT ignored), restored at the end.
    const std::array<int, 2> signals {SIGINT, SIGTERM};
    std::array<struct sigaction, 2> before {};
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (std::size_t i = 0; i < signals.size(); ++i)
        ASSERT_EQ(::sigaction(signals[i], &byDefault, &before[i]), 0);

    auto shifter = make(inputs);
    EXPECT_TRUE(shifter->isActive());
    for (std::size_t i = 0; i < signals.size(); ++i) {
        struct sigaction current {};
        ::sigaction(signals[i], nullptr, &current);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << signals[i];
    }
    // The shifter goes first, so that its release cannot disturb the actions restored below.
    shifter.reset();
    for (std::size_t i = 0; i < signals.size(); ++i)
        ::sigaction(signals[i], &before[i], nullptr);
}

TEST_F(GamepadShifterTest, PadConnectedLaterIsAttached)
{
    auto shifter = make(inputs);
    turn();
    EXPECT_EQ(GamepadShifterInternals::attachedCount(*shifter), 0u);
    VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    turn();
    EXPECT_EQ(GamepadShifterInternals::attachedCount(*shifter), 1u);
    pad.set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    turn();
    EXPECT_EQ(inputs, std::vector<ShiftInput> {ShiftInput::down()});
}

TEST_F(GamepadShifterTest, JoystickWithoutAGamepadMappingGivesNothing)
{
    // This device has the same axis and button counts as the pads in the other tests; only its
    // type differs.
    VirtualPad stick(SDL_JOYSTICK_TYPE_FLIGHT_STICK);
    auto shifter = make(inputs);
    turn();
    EXPECT_EQ(GamepadShifterInternals::attachedCount(*shifter), 0u);
    stick.set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    turn();
    EXPECT_TRUE(inputs.empty());
}

TEST_F(GamepadShifterTest, AReleasedShifterDoesNothingAndTheNextOneTakesOver)
{
    VirtualPad pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    std::vector<ShiftInput> previous;
    auto first = make(previous);
    turn();
    first.reset();
    auto second = make(inputs);
    turn();
    pad.set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    turn();
    EXPECT_TRUE(previous.empty());
    EXPECT_EQ(inputs, std::vector<ShiftInput> {ShiftInput::up()});
    // Two shifters were made but one task may be pending, so the released one must have left
    // nothing on the clock.
    EXPECT_EQ(clock.pendingCount(), 1u);
}

} // namespace
} // namespace tarvik
