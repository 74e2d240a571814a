/*
 * Exercises the repository against an in-memory store, mostly through its public calls, and
 * compares the raw stored text where the format matters. The fixture and its repository share one
 * store, so a test can plant text underneath the repository and the next call reads it. The last
 * test uses a store scripted to fail instead and expects the error to reach the caller.
 */
#include "devices/LocalRememberedDevicesRepository.h"

#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/Json.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Role = DeviceType;

// gtest builds a new fixture for each test, so no stored text carries over. The store is declared
// before the repository because members are initialised in declaration order and the repository
// takes the pointer.
struct RepositoryTest : testing::Test {
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    LocalRememberedDevicesRepository repository {store};

    void storeText(const std::string& text) { store->write(LocalRememberedDevicesRepository::storeKey, text); }
    std::string storedText() { return store->read(LocalRememberedDevicesRepository::storeKey).value_or(""); }
};

TEST_F(RepositoryTest, LoadDropsUndecodableEntriesAndReadsAnUndecodableWholeAsEmpty)
{
    struct Case {
        std::string stored;
        std::vector<std::string> ids;
    };
    // In the first row "b" goes because its role word "Power" differs in case, while the unknown
    // key "extra" does not cost "c" its place. In the second, "a" lacks the key "active" and "b"
    // has a number as its name, so nothing is left. A lone object, even a valid entry, is not a
    // list and reads as empty.
    const Case cases[] = {
        {R"([{"id":"a","name":"A","type":"power","active":true},)"
         R"({"id":"b","name":"B","type":"Power","active":true},)"
         R"({"id":"c","name":"C","type":"cadence","active":false,"extra":1}])",
         {"a", "c"}},
        {R"([{"id":"a","name":"A","type":"power"},{"id":"b","name":7,"type":"power","active":true},"x",null])", {}},
        {R"([{"id":"a","name":null,"type":"power","active":true}])", {}},
        {"not json", {}},
        {R"({"id":"a","name":"A","type":"power","active":true})", {}},
        {"", {}},
    };
    for (const auto& [stored, ids] : cases) {
        storeText(stored);
        std::vector<std::string> loaded;
        for (const auto& device : repository.load())
            loaded.push_back(device.id);
        EXPECT_EQ(loaded, ids) << stored;
    }
}

TEST_F(RepositoryTest, TextThatIsNotJSONIsReplacedByTheNextSave)
{
    storeText("{{{");
    // The unreadable text counts as an empty list, so this trainer is the first of its role and
    // becomes active.
    repository.rememberDetected("t1", "Kickr", {Role::trainer});
    EXPECT_EQ(repository.load(), (std::vector<RememberedDevice> {{"t1", "Kickr", Role::trainer, true}}));
    EXPECT_EQ(storedText(), R"([{"id":"t1","name":"Kickr","type":"trainer","active":true}])");
}

TEST_F(RepositoryTest, OnlyTheFirstActiveEntryOfARoleStaysActiveButControllersAllMay)
{
    storeText(R"([{"id":"t1","name":"A","type":"trainer","active":true},)"
              R"({"id":"c1","name":"C","type":"controller","active":true},)"
              R"({"id":"t2","name":"B","type":"trainer","active":true},)"
              R"({"id":"c2","name":"D","type":"controller","active":true}])");
    // t2 loses its flag because t1 precedes it in the list; c2 keeps its flag, as the limit does
    // not apply to controllers.
    const auto devices = repository.load();
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_TRUE(devices[0].active);
    EXPECT_TRUE(devices[1].active);
    EXPECT_FALSE(devices[2].active);
    EXPECT_TRUE(devices[3].active);
    EXPECT_EQ(repository.active(Role::trainer)->id, "t1");
    EXPECT_EQ(repository.active(Role::heartRate), std::nullopt);
}

TEST_F(RepositoryTest, RememberDetectedKeepsKnownEntriesAndOrdersRolesByRawValue)
{
    repository.rememberDetected("pm", "Assioma", {Role::power});
    // The pair (pm, power) is already known, so the new name is ignored and the stored entry comes
    // back.
    const auto again = repository.rememberDetected("pm", "Renamed", {Role::power});
    EXPECT_EQ(again, (std::vector<RememberedDevice> {{"pm", "Assioma", Role::power, true}}));

    // Power comes back inactive because pm already holds that role, while trainer had no active
    // entry yet.
    const auto added = repository.rememberDetected("k", "Kickr", {Role::trainer, Role::power});
    EXPECT_EQ(added, (std::vector<RememberedDevice> {{"k", "Kickr", Role::power, false}, {"k", "Kickr", Role::trainer, true}}));

    const auto controllers = repository.rememberDetected("z", "Zwift Click", {Role::controller, Role::cadence, Role::heartRate});
    ASSERT_EQ(controllers.size(), 3u);
    EXPECT_EQ(controllers[0].type, Role::cadence);
    EXPECT_EQ(controllers[1].type, Role::controller);
    EXPECT_EQ(controllers[2].type, Role::heartRate);
    // One entry for pm, two for k and three for z make 6; the repeated call for pm added none.
    EXPECT_EQ(repository.load().size(), 6u);
}

TEST_F(RepositoryTest, SetActive)
{
    repository.rememberDetected("t1", "A", {Role::trainer});
    repository.rememberDetected("t2", "B", {Role::trainer});
    repository.rememberDetected("c1", "C", {Role::controller});
    repository.rememberDetected("c2", "D", {Role::controller});

    // t1 became active as the first trainer and t2 was added inactive, so this call has to move
    // the flag.
    repository.setActive("t2", Role::trainer, true);
    EXPECT_EQ(repository.active(Role::trainer)->id, "t2");

    // An id that is not remembered deactivates the role and activates nothing.
    repository.setActive("ghost", Role::trainer, true);
    EXPECT_EQ(repository.active(Role::trainer), std::nullopt);

    // Switching c1 off and on again must leave c2 active, so both controllers count at the end.
    repository.setActive("c1", Role::controller, false);
    repository.setActive("c1", Role::controller, true);
    int activeControllers = 0;
    for (const auto& device : repository.load())
        activeControllers += device.type == Role::controller && device.active;
    EXPECT_EQ(activeControllers, 2);
}

TEST_F(RepositoryTest, ForgetRemovesOnlyThatRoleOfTheDevice)
{
    repository.rememberDetected("k", "Kickr", {Role::trainer, Role::power});
    repository.rememberDetected("h", "Tickr", {Role::heartRate});
    repository.forget("k", Role::power);
    EXPECT_EQ(repository.load(), (std::vector<RememberedDevice> {{"k", "Kickr", Role::trainer, true}, {"h", "Tickr", Role::heartRate, true}}));
}

TEST_F(RepositoryTest, CopiesShareTheStore)
{
    LocalRememberedDevicesRepository copy = repository;
    copy.rememberDetected("h", "Tickr", {Role::heartRate});
    EXPECT_EQ(repository.active(Role::heartRate)->name, "Tickr");
}

TEST(LocalRememberedDevicesRepository, AFailingStoreThrowsFromEveryOperation)
{
    auto broken = std::make_shared<ScriptedKeyValueStore>();
    // Reads, writes and removals all fail, so the test does not depend on which of them an
    // operation performs first.
    broken->failsReads = broken->failsWrites = broken->failsRemoves = true;
    LocalRememberedDevicesRepository repository(broken);
    EXPECT_THROW(repository.load(), Error);
    EXPECT_THROW(repository.active(DeviceType::trainer), Error);
    EXPECT_THROW(repository.rememberDetected("a", "A", {DeviceType::power}), Error);
    EXPECT_THROW(repository.setActive("a", DeviceType::power, true), Error);
    EXPECT_THROW(repository.forget("a", DeviceType::power), Error);
}

} // namespace
} // namespace tarvik
