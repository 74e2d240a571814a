#pragma once
// The skeleton of a broadleaf tree or a pine: trunk (with a leader in the forms that have one),
// limbs towards the crown's lead masses, branches to the remaining masses and tufts inside them,
// with radii from a pipe model in which every mass is a load flowing down to the trunk. Bushes
// get a simpler skeleton of one stem per mass. Tree frame: metres from the trunk's foot, y up.
#include <cstdint>
#include <vector>

#include "trees/TreeLimbs.h"
#include "trees/TreePlan.h"

namespace vw::terrain::tree_limbs {

enum class Detail : uint8_t { Near,
                              Mid,
                              Far };

// Appends one limb per arm to `plan.limbs` (the trunk first); advances `state`. Bushes (form Bush)
// get the bush skeleton; Spruce and Fir none.
void skeleton(tree_plan::Plan &plan, float height, Detail detail, uint32_t &state);

struct Skeleton {
    std::vector<Arm> arms; // the trunk first
    uint32_t spineTop = 0; // last point of the trunk's spine; the leader's points follow it
};
// The arms of a broadleaf or pine before they become limbs (not for Bush, Spruce or Fir).
Skeleton arms(const tree_plan::Plan &plan, float height, Detail detail, uint32_t &state);

// The trunk radius r0 and the pipe factor k of a plan.
float trunkRadius(const tree_plan::Plan &plan, float height);
float pipeFactor(const tree_plan::Plan &plan, float height);

} // namespace vw::terrain::tree_limbs
