#pragma once

namespace tarvik {

// The launch phase of an opened rider's model (`AppModel::Phase`): the launch wait until the
// first reload, onboarding still to finish, or ready for the home screens. On its own so the
// screen decision needs nothing of the model's Qt side.
enum class AppModelPhase { loading, onboarding, ready };

} // namespace tarvik
