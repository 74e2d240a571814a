#include "devices/TrainerService.h"

#include "foundation/SilentPublisher.h"
#include "foundation/SingleValuePublisher.h"

namespace tarvik {

// Both defaults hold no state of their own, so one instance serves every service.
Publisher<ControllerNavigation>& TrainerService::navigationInputs()
{
    static SilentPublisher<ControllerNavigation> none;
    return none;
}

Publisher<TrainerService::ControllerStatuses>& TrainerService::controllerStatuses()
{
    static SingleValuePublisher<ControllerStatuses> noControllers {ControllerStatuses {}};
    return noControllers;
}

} // namespace tarvik
