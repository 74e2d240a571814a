#pragma once

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/controller/desktop/testing/FakeRideAudioOutput.h"
#include "ride/controller/desktop/MacRideAudio.h"

#include <memory>

namespace tarvik {

// For tests: a ride audio player that is not muted, over a fake output, in-memory settings and
// virtual time, with the app in front unless a test says otherwise.
struct RideAudioFixture {
    ManualScheduler scheduler;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    bool inFront = true;
    FakeRideAudioOutput* output = nullptr;
    std::shared_ptr<MacRideAudio> audio = make(false);

    std::shared_ptr<MacRideAudio> make(bool muted)
    {
        auto fake = std::make_unique<FakeRideAudioOutput>();
        output = fake.get();
        MacRideAudio::Environment environment {std::move(fake), settings, muted, [this] { return inFront; }};
        return std::make_shared<MacRideAudio>(std::move(environment), scheduler);
    }
};

} // namespace tarvik
