/*
 * Checks the recovery decision in two ways: against a second statement of the rules over the full
 * range of inputs, and against a few literal rows. The first finds a combination nobody thought
 * of; the second finds a mistake made alike in both statements of the rules. Journals here carry
 * just a phase and relaunchAttempted, because the decision reads no other field.
 */
#include "updates/InstallRecovery.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Phase = InstallJournal::Phase;
using Installed = InstallRecovery::Installed;
using Action = InstallRecovery::Action;

TEST(InstallRecovery, DecidesByPhaseWhatWasFoundAndWhetherTheNewBuildRan)
{
    const Phase all[] = {Phase::preparing, Phase::swapping, Phase::swapped, Phase::relaunching,
                         Phase::installed, Phase::committed, Phase::rolledBack, Phase::abandoned};
    const Installed found[] = {Installed::oldBuild, Installed::newBuild, Installed::unknown};

    // The whole decision table, written out per phase; every combination of the inputs is checked.
    const auto expected = [](Phase phase, Installed installed, bool ran, bool attempted) {
        // These phases settle the answer alone, whatever was found on disk. Only swapping,
        // swapped, relaunching and installed go on to the rules below.
        switch (phase) {
        case Phase::preparing:
            return Action::abandon;
        case Phase::committed:
        case Phase::rolledBack:
        case Phase::abandoned:
            return Action::nothing;
        default:
            break;
        }
        // With the new build in place, a relaunch attempt makes no difference; only whether it ran
        // counts.
        if (installed == Installed::newBuild)
            return ran ? Action::commit : Action::keepInstalled;
        if (installed == Installed::unknown)
            return Action::giveUp;
        // From here on the old build was found. In these two phases the new one may already have
        // been started, so the result is giveUp even when attempted is false.
        if (phase == Phase::relaunching || phase == Phase::installed)
            return Action::giveUp;
        // Left are swapping and swapped, where the flag alone tells whether a start was tried.
        return attempted ? Action::giveUp : Action::abandon;
    };
    // Eight phases, three findings and two flags of two values each make 96 checks.
    for (const auto phase : all) {
        for (const auto installed : found) {
            for (const bool ran : {false, true}) {
                for (const bool attempted : {false, true}) {
                    InstallJournal journal;
                    journal.phase = phase;
                    journal.relaunchAttempted = attempted;
                    // The finding prints as a number on failure: 0 is oldBuild, 1 is newBuild, 2
                    // is unknown.
                    EXPECT_EQ(InstallRecovery::action(journal, installed, ran), expected(phase, installed, ran, attempted))
                        << toString(phase) << " found " << static_cast<int>(installed) << " ran " << ran
                        << " attempted " << attempted;
                }
            }
        }
    }
}

TEST(InstallRecovery, NamedCases)
{
    struct Case {
        Phase phase;
        Installed installed;
        bool ran;
        bool attempted;
        Action expected;
    };
    // The first row shows the phase outweighing the evidence: preparing gives abandon even though
    // the new build was found and ran. The third and fourth rows differ only in attempted, which
    // turns abandon into giveUp. The sixth shows the disk outweighing a phase that lags behind:
    // swapping with a new build that ran still commits.
    const Case cases[] = {
        {Phase::preparing, Installed::newBuild, true, false, Action::abandon},
        {Phase::installed, Installed::oldBuild, false, false, Action::giveUp},
        {Phase::swapped, Installed::oldBuild, false, false, Action::abandon},
        {Phase::swapped, Installed::oldBuild, false, true, Action::giveUp},
        {Phase::relaunching, Installed::newBuild, false, true, Action::keepInstalled},
        {Phase::swapping, Installed::newBuild, true, true, Action::commit},
        {Phase::committed, Installed::unknown, false, false, Action::nothing},
        {Phase::swapping, Installed::unknown, false, false, Action::giveUp},
    };
    for (const auto& c : cases) {
        InstallJournal journal;
        journal.phase = c.phase;
        journal.relaunchAttempted = c.attempted;
        EXPECT_EQ(InstallRecovery::action(journal, c.installed, c.ran), c.expected) << toString(c.phase);
    }
}

} // namespace
} // namespace tarvik
