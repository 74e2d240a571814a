/*
 * Pins down the journal's text form and the order of its phases. The tests start from
 * journal(phase), a complete record without a swap time, and alter only what they are about. The
 * refusal cases damage an otherwise valid object, so the error can come from nothing but that
 * damage.
 */
#include "updates/InstallJournal.h"

#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "updates/UpdateJSON.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Phase = InstallJournal::Phase;

// Takes the phase as its only input and leaves the swap time empty even for phases after the
// exchange. The parsed versions are dereferenced unchecked, so their texts must stay valid.
InstallJournal journal(Phase phase)
{
    return {
        "8a3c2f0e-5b1d-4c6a-9e7f-0123456789ab",
        "6F9619FF-8B86-D011-B42D-00C04FC964FF",
        "/home/rider/Applications/tarvik.app",
        "/home/rider/Applications/.tarvik-update-8a3c2f0e-5b1d-4c6a-9e7f-0123456789ab",
        *UpdateVersion::parse("2.13.0+300"),
        *UpdateVersion::parse("2.14.0+317"),
        phase,
        std::nullopt,
        false,
        UpdateJSON::parseDate("2026-12-01T12:00:00Z"),
    };
}

TEST(InstallJournal, PhasesAreOrderedAndTheLastThreeFinish)
{
    const Phase phases[] = {Phase::preparing, Phase::swapping, Phase::swapped, Phase::relaunching,
                            Phase::installed, Phase::committed, Phase::rolledBack, Phase::abandoned};
    const char* names[] = {"preparing", "swapping", "swapped", "relaunching",
                           "installed", "committed", "rolledBack", "abandoned"};
    for (std::size_t i = 0; i < std::size(phases); ++i) {
        EXPECT_EQ(toString(phases[i]), names[i]);
        // Indexes 5, 6 and 7 are committed, rolledBack and abandoned; index 4, installed, must
        // still count as open.
        EXPECT_EQ(journal(phases[i]).isFinished(), i >= 5) << names[i];
        // Index 0 has no predecessor. The comparison uses the enumerators' order, so moving one in
        // the enum fails here.
        if (i > 0) {
            EXPECT_LT(phases[i - 1], phases[i]);
        }
    }
}

TEST(InstallJournal, LeavesAnAbsentSwapTimeOut)
{
    const auto swapped = journal(Phase::swapped);
    const auto json = UpdateJSON::decode(UpdateJSON::encode(swapped.toJson()));
    EXPECT_FALSE(json.contains("swappedAt"));
    EXPECT_EQ(json["phase"], "swapped");
    EXPECT_EQ(InstallJournal::fromJson(json), swapped);

    // toJson leaves an absent time out, but a null written by something else must read as absent
    // too.
    auto withNull = json;
    withNull["swappedAt"] = nullptr;
    EXPECT_EQ(InstallJournal::fromJson(withNull).swappedAt, std::nullopt);

    auto withTime = swapped;
    withTime.swappedAt = UpdateJSON::parseDate("2026-12-01T12:00:30Z");
    withTime.relaunchAttempted = true;
    EXPECT_EQ(withTime.toJson()["swappedAt"], "2026-12-01T12:00:30Z");
    EXPECT_EQ(InstallJournal::fromJson(withTime.toJson()), withTime);
}

TEST(InstallJournal, RefusesUnknownPhasesAndMissingKeys)
{
    // "Installed" and "rolledback" differ from real names only in letter case, so a lookup that
    // ignored case would fail here.
    for (const char* phase : {"Installed", "done", "", "rolledback"}) {
        auto json = journal(Phase::installed).toJson();
        json["phase"] = phase;
        EXPECT_THROW(InstallJournal::fromJson(json), JsonError) << phase;
    }
    // The keys stand for four kinds of value: text, version, bool and date. Each pass builds a
    // fresh object, so the erased keys do not pile up.
    for (const char* key : {"transactionID", "fromVersion", "relaunchAttempted", "startedAt"}) {
        auto json = journal(Phase::installed).toJson();
        json.erase(key);
        EXPECT_THROW(InstallJournal::fromJson(json), JsonError) << key;
    }
}

} // namespace
} // namespace tarvik
