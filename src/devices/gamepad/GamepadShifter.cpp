#include "devices/gamepad/GamepadShifter.h"

#include <SDL.h>

namespace tarvik {

GamepadShifter::GamepadShifter(Scheduler& scheduler, std::function<void(ShiftInput)> receiver) : shift(std::move(receiver))
{
    // Shifting goes on while another window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL's event subsystem would otherwise turn SIGINT and SIGTERM into quit events that nobody
    // reads, and the app would no longer end when asked to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    active = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        attach(i);
    polling = scheduler.every(pollSeconds, [this] { poll(); });
}

GamepadShifter::~GamepadShifter()
{
    polling.cancel();
    if (!active)
        return;
    for (const auto& [id, controller] : controllers)
        SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadShifter::attach(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || controllers.contains(id))
        return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
        controllers[id] = controller;
}

void GamepadShifter::poll()
{
    if (!active)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: attach(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (const auto found = controllers.find(event.cdevice.which); found != controllers.end()) {
                SDL_GameControllerClose(found->second);
                controllers.erase(found);
                std::erase_if(held, [id = event.cdevice.which](const auto& button) { return button.first == id; });
            }
            break;
        case SDL_CONTROLLERBUTTONUP: held.erase({event.cbutton.which, event.cbutton.button}); break;
        case SDL_CONTROLLERBUTTONDOWN:
            // A button bound twice in the mapping reports each press twice; one press is one shift.
            if (!controllers.contains(event.cbutton.which) || !held.insert({event.cbutton.which, event.cbutton.button}).second)
                break;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)
                shift(ShiftInput::up());
            else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER)
                shift(ShiftInput::down());
            break;
        default: break;
        }
    }
}

} // namespace tarvik
