/*
 * Turns every request that needs a real trainer into an exception. Both connect calls fail with
 * unknownDevice, and the target, simulation and training commands fail with controlUnavailable, so
 * callers must be ready to catch TrainerServiceError.
 */
#include "stubs/BluetoothTrainerLink.h"

#include "devices/TrainerServiceError.h"

namespace tarvik {

namespace {
// Never returns, and no override changes state first, so connectionState still reads disconnected
// after a refusal.
[[noreturn]] void refuse(TrainerServiceError::Kind kind)
{
    throw TrainerServiceError(kind);
}
} // namespace

void BluetoothTrainerLink::connect(const std::string&) { refuse(TrainerServiceError::Kind::unknownDevice); }
void BluetoothTrainerLink::connectExtra(const std::string&, DeviceType) { refuse(TrainerServiceError::Kind::unknownDevice); }
void BluetoothTrainerLink::setErgTarget(int) { refuse(TrainerServiceError::Kind::controlUnavailable); }
void BluetoothTrainerLink::setSimulation(double) { refuse(TrainerServiceError::Kind::controlUnavailable); }
void BluetoothTrainerLink::pauseTraining() { refuse(TrainerServiceError::Kind::controlUnavailable); }
void BluetoothTrainerLink::resumeTraining() { refuse(TrainerServiceError::Kind::controlUnavailable); }
void BluetoothTrainerLink::endTraining() { refuse(TrainerServiceError::Kind::controlUnavailable); }

} // namespace tarvik
