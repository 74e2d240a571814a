/*
 * Passes three of the warm-up's signals on to one optional callback, looked up at each signal, so
 * it may be set after construction.
 */
#include "onboarding/RideWarmUpStage.h"

namespace tarvik {

RideWarmUpStage::RideWarmUpStage(RideWarmUp& warmUp, QObject* parent) : QObject(parent), warm(warmUp), alive(&warmUp)
{
    const auto tell = [this] {
        if (changed)
            changed();
    };
    connect(&warm, &RideWarmUp::startedChanged, this, tell);
    connect(&warm, &RideWarmUp::leavingChanged, this, tell);
    connect(&warm, &RideWarmUp::sizeChanged, this, tell);
}

} // namespace tarvik
