#pragma once

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/controller/desktop/testing/FakeRideAudioOutput.h"
#include "ride/controller/desktop/RideAudio.h"

#include <memory>

namespace tarvik {

// For tests: a ride audio player that is not muted, over a fake output, in-memory settings and
// virtual time, with the app in front unless a test says otherwise.
struct RideAudioFixture {
    ManualScheduler scheduler;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    bool inFront = true;
    FakeRideAudioOutput* output = nullptr;
    std::shared_ptr<RideAudio> audio = make(false);

    std::shared_ptr<RideAudio> make(bool muted)
    {
        auto fake = std::make_unique<FakeRideAudioOutput>();
        output = fake.get();
        RideAudio::Environment environment {std::move(fake), settings, muted, [this] { return inFront; }};
        return std::make_shared<RideAudio>(std::move(environment), scheduler);
    }
};

} // namespace tarvik
