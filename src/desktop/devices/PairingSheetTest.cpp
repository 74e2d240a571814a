// The pairing sheet's states compare by case and payload: a connecting state by what lies beneath
// it, held apart, and a session by the connecting state it holds, not by where it is kept.

#include "desktop/devices/PairingSheet.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Source = PairingSheet::PowerSource;
using Case = PairingSheet::Case;

// The two sources differ in every field, and `assioma` has no signal strength, so the empty
// optional takes part in the comparisons too.
const Source kickr {"kickr-1", "KICKR CORE 5A1B", Source::Kind::trainer, -58};
const Source assioma {"assioma-7", "ASSIOMA 7", Source::Kind::powerMeter, std::nullopt};

// Leaves `reason` and `over` at their defaults; a connecting sheet made directly through this
// helper would have nothing beneath it.
PairingSheet sheet(Case state, std::vector<Source> sources = {})
{
    PairingSheet s;
    s.state = state;
    s.sources = std::move(sources);
    return s;
}

// Copies `over` into a new allocation on each call. Two calls with equal arguments therefore hold
// different pointers, and only a comparison of the sheets behind them can find them equal.
PairingSheet connecting(const Source& source, const PairingSheet& over)
{
    PairingSheet s = sheet(Case::connecting, {source});
    s.over = std::make_shared<const PairingSheet>(over);
    return s;
}

PairingSheet bluetooth(PairingSheet::BluetoothReason reason)
{
    PairingSheet s = sheet(Case::bluetooth);
    s.reason = reason;
    return s;
}

// `name` becomes part of the generated test name, so it must be unique in the suite and made of
// letters, digits or underscores.
struct EqualityCase {
    const char* name;
    PairingSheet a;
    PairingSheet b;
    bool equal;
};

class PairingSheetEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(PairingSheetEquality, StatesCompareByCaseAndPayload)
{
    const EqualityCase& c = GetParam();
    // Comparing the result of `==` with a flag lets one body serve equal and unequal pairs. The
    // second line swaps the operands to check symmetry.
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
}

// Most pairs change one thing: `SignalStrengthCounts` differs only in -58 against -80.
// `LookingHasNoPayload` puts a source on one side that must be ignored. `ConnectingTwoDeep`
// differs only in the innermost sheet, so it fails if the comparison stops after the first `over`.
INSTANTIATE_TEST_SUITE_P(
    States, PairingSheetEquality,
    ::testing::Values(
        EqualityCase {"SameFoundSource", sheet(Case::found, {kickr}), sheet(Case::found, {kickr}), true},
        EqualityCase {"FoundAnotherSource", sheet(Case::found, {kickr}), sheet(Case::found, {assioma}), false},
        EqualityCase {"FoundAndConnectedDiffer", sheet(Case::found, {kickr}), sheet(Case::connected, {kickr}), false},
        EqualityCase {"SeveralInAnotherOrder", sheet(Case::several, {kickr, assioma}), sheet(Case::several, {assioma, kickr}), false},
        EqualityCase {"SignalStrengthCounts", sheet(Case::found, {kickr}), sheet(Case::found, {Source {kickr.id, kickr.name, kickr.kind, -80}}), false},
        EqualityCase {"BluetoothOffAndDenied", bluetooth(PairingSheet::BluetoothReason::off), bluetooth(PairingSheet::BluetoothReason::denied), false},
        EqualityCase {"LookingHasNoPayload", sheet(Case::looking), sheet(Case::looking, {kickr}), true},
        EqualityCase {"LookingAndStillLooking", sheet(Case::looking), sheet(Case::stillLooking), false},
        EqualityCase {"ConnectingOverEqualStatesHeldApart", connecting(kickr, sheet(Case::several, {kickr, assioma})),
                      connecting(kickr, sheet(Case::several, {kickr, assioma})), true},
        EqualityCase {"ConnectingOverAnotherState", connecting(kickr, sheet(Case::found, {kickr})),
                      connecting(kickr, sheet(Case::several, {kickr, assioma})), false},
        EqualityCase {"ConnectingTwoDeep", connecting(assioma, connecting(kickr, sheet(Case::looking))),
                      connecting(assioma, connecting(kickr, sheet(Case::stillLooking))), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PairingSheetSession, ASessionComparesTheConnectingStateItHolds)
{
    PairingSheet::Session a;
    PairingSheet::Session b;
    EXPECT_EQ(a, b);
    // Both sessions get their own allocation of an equal sheet, so the equality below cannot come
    // from a shared pointer.
    a.connecting = std::make_shared<const PairingSheet>(connecting(kickr, sheet(Case::found, {kickr})));
    EXPECT_NE(a, b) << "one connecting, one not";
    b.connecting = std::make_shared<const PairingSheet>(connecting(kickr, sheet(Case::found, {kickr})));
    EXPECT_EQ(a, b);
    b.connecting = std::make_shared<const PairingSheet>(connecting(assioma, sheet(Case::found, {kickr})));
    EXPECT_NE(a, b);
    // Assigning `a` undoes the previous change, so each following check differs in a single field.
    b = a;
    b.dismissed.insert(kickr.id);
    EXPECT_NE(a, b);
    b = a;
    b.lookingSince = 12.5;
    EXPECT_NE(a, b);
}

} // namespace
} // namespace tarvik
