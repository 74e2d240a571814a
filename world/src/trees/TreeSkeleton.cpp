/*
 * Grows the wood under the leaf masses of a plan and works out how thick it must be. The trunk
 * comes first, then limbs toward groups of masses, then branches to masses still without wood.
 * These stages share one list of arms and one random state and refer to arms by index, so arms are
 * appended and the trunk stays at index 0. Leaf weight then passes down from arm to arm, and the
 * weight a point carries sets its radius. The result is appended to the plan's limbs; a Bush gets
 * separate stems instead, and Spruce is left as it is.
 */
#include "trees/TreeSkeleton.h"

#include <cmath>

#include "trees/Xorshift.h"

namespace vw::terrain::tree_limbs {
namespace {

using tree_plan::Species;
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2 * kPi;

float weightOf(const tree_plan::Mass &m) { return m.density * m.radii.x * m.radii.z; }

// Forms whose trunk carries on into the upper crown. Three stages depend on the same answer: it
// extends the trunk, lets masses near the axis hang from it and lets limbs run right up to a mass.
bool leaderForm(Species f) {
    return f == Species::Linden || f == Species::Ash || f == Species::Birch || f == Species::Poplar || f == Species::Pine;
}

// Thickness grows more slowly than weight: twice the weight gives 2^(5/12), about 1.33 times the
// radius. Negative weights count as 0, since pow would return NaN.
float pipe(float w) { return std::pow(std::max(w, 0.0f), 5.0f / 12.0f); }

// Direction through the neighbours of point j, one-sided at the ends, and straight up when they
// coincide. p must not be empty, as size() - 1 would wrap.
Vec3 tangentAt(const std::vector<Vec3> &p, size_t j) {
    const size_t last = p.size() - 1;
    return normalizeOr(p[std::min(j + 1, last)] - p[j == 0 ? 0 : j - 1], {0, 1, 0});
}

std::vector<Vec4> withRadii(const Arm &arm, float a, float floor, float k) {
    std::vector<Vec4> out;
    out.reserve(arm.points.size());
    for (size_t j = 0; j < arm.points.size(); ++j) {
        float w = 0;
        // A load presses on its own point and those before it, so wood thins toward the tip. With
        // weight 1 at point 3 and 2 at point 5, points 0 to 3 carry 3 and points 4 and 5 carry 2.
        for (const auto &[index, weight] : arm.loads)
            if (index >= j) w += weight;
        const Vec3 p = arm.points[j];
        out.push_back({p.x, p.y, p.z, std::max(a * k * pipe(w), floor)});
    }
    return out;
}

} // namespace

// A crown radius of 5 m and a height of 20 m give 5 / 24 + 0.04, about 0.25 m.
float trunkRadius(const tree_plan::Plan &plan, float height) {
    return std::clamp(plan.envelope.radii.x / 24 + 0.002f * height, 0.03f, 0.55f);
}

// Scales pipe() so that the weight of the whole crown comes out as the trunk radius; thinner wood
// follows in proportion.
float pipeFactor(const tree_plan::Plan &plan, float height) {
    float sum = 0;
    for (const auto &m : plan.masses) sum += weightOf(m);
    // The constant is 0.001 to the power 5/12, so an empty plan matches the lower bound of the
    // sum.
    const float volume = plan.masses.empty() ? 0.056234136f : std::pow(std::max(sum, 0.001f), 5.0f / 12.0f);
    return trunkRadius(plan, height) / volume;
}

namespace {

// The trunk from the ground to its spine's top, and on a leader form on up into the crown.
void addTrunk(const tree_plan::Plan &plan, uint32_t &state, Skeleton &result) {
    const Species form = plan.form;
    const Vec3 centre = plan.envelope.centre, radii = plan.envelope.radii;
    const float ey = radii.y, cy = centre.y;
    const float base = cy - ey;
    const bool leader = leaderForm(form);
    std::vector<Arm> &out = result.arms;

    float trunkHeight;
    // Pine stops at the crown's underside and takes no draw here; Fruit stays short, and the
    // others reach 12 to 35 percent of the half-height into the crown.
    if (form == Species::Pine) trunkHeight = base;
    else if (form == Species::Fruit) trunkHeight = std::min(0.9f + 0.6f * draw(state), base + 0.3f);
    else trunkHeight = std::max(base + ey * (0.12f + 0.23f * draw(state)), 1.6f);
    const float lx = 0.1f * draw(state) - 0.05f;
    const float lz = 0.1f * draw(state) - 0.05f;
    // About 0.6 m a segment: a trunk of 6.5 m gets 11. NaN is replaced before the cast to an
    // integer.
    const float segments = std::ceil(trunkHeight / 0.6f);
    const uint32_t n = uint32_t(std::clamp(std::isnan(segments) ? 3.0f : segments, 3.0f, 14.0f));
    // An index, not a count: the spine has n + 1 points and its last is n. Limbs and branches
    // leave the trunk from here up.
    result.spineTop = n;
    Arm trunk;
    for (uint32_t i = 0; i <= n; ++i) {
        const float t = float(i) / float(n);
        // The foot sits 0.25 below ground, and the squared t bends the lean in gradually toward
        // the top.
        trunk.points.push_back({lx * trunkHeight * t * t, -0.25f + (trunkHeight + 0.25f) * t, lz * trunkHeight * t * t});
    }
    wobble(trunk.points, state, trunkHeight * 0.04f);
    if (leader) {
        const Vec3 top = trunk.points.back();
        const Vec3 goal {2 * lx, cy + 0.72f * ey, 2 * lz};
        Vec3 control = (top + goal) * 0.5f;
        control.x += 0.6f * draw(state) - 0.3f;
        control.z += 0.6f * draw(state) - 0.3f;
        const float rise = goal.y - top.y;
        const float s = std::ceil(rise / 0.8f);
        const uint32_t count = uint32_t(std::clamp(std::isnan(s) ? 3.0f : s, 3.0f, 16.0f));
        auto curve = bezier(top, control, goal, count);
        wobble(curve, state, rise * 0.05f);
        trunk.points.insert(trunk.points.end(), curve.begin() + 1, curve.end());
    }
    // The same mark limbGroups gives to the leader's masses, so addBranches finds the trunk for
    // them.
    trunk.group = -1;
    trunk.kind = 0;
    out.push_back(std::move(trunk));
}

// How many limbs a form has, how much they lift, and which limb each mass of the crown hangs
// from (-1: the leader's own).
struct Limbs {
    uint32_t count = 5;
    float lift = 0.35f;
    std::vector<int32_t> group;
};

Limbs limbGroups(const tree_plan::Plan &plan, uint32_t &state) {
    const Species form = plan.form;
    const auto &masses = plan.masses;
    const Vec3 centre = plan.envelope.centre, radii = plan.envelope.radii;
    const float ex = radii.x, cy = centre.y;
    const bool leader = leaderForm(form);
    uint32_t c = 5;
    float lift = 0.35f;
    switch (form) {
    case Species::Oak:
        c = 4 + uint32_t(2 * draw(state));
        lift = 0.25f;
        break;
    case Species::Ash:
        c = 5 + uint32_t(2 * draw(state));
        lift = 0.42f;
        break;
    case Species::Birch:
        c = 6;
        lift = 0.35f;
        break;
    case Species::Poplar:
        c = 8;
        lift = 0.9f;
        break;
    case Species::Fruit:
        c = 3 + uint32_t(2 * draw(state));
        lift = 0.45f;
        break;
    case Species::Pine:
        c = 4;
        lift = 0.3f;
        break;
    default:
        c = 5 + uint32_t(2 * draw(state));
        lift = 0.35f;
        break;
    }
    const float a0 = kTwoPi * draw(state);
    std::vector<float> azimuth(c);
    for (uint32_t i = 0; i < c; ++i) azimuth[i] = a0 + kTwoPi * float(i) / float(c) + (0.7f * draw(state) - 0.35f);
    std::vector<int32_t> group(masses.size());
    for (size_t m = 0; m < masses.size(); ++m) {
        const Vec3 p = masses[m].centre;
        // Masses above the centre and near the axis stay with the upper trunk.
        if (leader && std::hypot(p.x, p.z) < 0.38f * ex && p.y > cy) {
            group[m] = -1;
            continue;
        }
        const float phi = std::atan2(p.z, p.x);
        float best = -1;
        int32_t pick = 0;
        for (uint32_t i = 0; i < c; ++i) {
            float r = std::fmod(phi - azimuth[i], kTwoPi);
            if (r < 0) r += kTwoPi;
            // Greatest when the directions agree: 0.1 radians off on either side scores about
            // 3.04, the opposite side 0. Equal scores go to the later limb.
            const float score = std::fabs(r - kPi);
            if (score >= best) {
                best = score;
                pick = int32_t(i);
            }
        }
        group[m] = pick;
    }
    return {c, lift, std::move(group)};
}

// A limb from the trunk toward the outermost mass of each group; the masses a leader's limbs end
// in are marked.
std::vector<bool> addLimbs(const tree_plan::Plan &plan, const Limbs &limbs, uint32_t &state, Skeleton &result) {
    const auto &masses = plan.masses;
    const Vec3 centre = plan.envelope.centre, radii = plan.envelope.radii;
    const float ey = radii.y, cy = centre.y;
    const float base = cy - ey;
    const bool leader = leaderForm(plan.form);
    const uint32_t c = limbs.count, n = result.spineTop;
    const float lift = limbs.lift;
    const std::vector<int32_t> &group = limbs.group;
    std::vector<Arm> &out = result.arms;
    const size_t trunkCount = out[0].points.size();
    std::vector<bool> marked(masses.size(), false);
    for (uint32_t i = 0; i < c; ++i) {
        int32_t lead = -1;
        float leadScore = 0, lowest = INFINITY;
        for (size_t m = 0; m < masses.size(); ++m) {
            if (group[m] != int32_t(i)) continue;
            const Vec3 p = masses[m].centre;
            const float score = std::hypot(p.x, p.z) + 0.3f * p.y;
            if (lead < 0 || score >= leadScore) leadScore = score, lead = int32_t(m);
            lowest = std::min(lowest, p.y);
        }
        // A limb without masses is left out and takes no further draws.
        if (lead < 0) continue;
        size_t index = n;
        if (leader) {
            const float q = std::clamp((lowest - base) / (2 * ey), 0.0f, 1.0f);
            const float u = draw(state);
            // The group's lowest mass sets how high on the upper trunk the limb starts. With 8
            // points above the spine, q = 0.5 and u = 0.5, 0.35 * 8 = 2.8 gives 2 points up; the
            // minimum below keeps it off the trunk's tip.
            const float along = std::floor((0.1f * u + 0.6f * (std::isnan(q) ? 0.0f : q)) * float(trunkCount - n - 1));
            index = std::min<size_t>(trunkCount - 2, n + size_t(std::max(along, 0.0f)));
        }
        const Vec3 p = out[0].points[index];
        const Vec3 target = masses[size_t(lead)].centre;
        // Without a leader the limb stops at 65 percent of the way, and the mass stays unmarked
        // for addBranches to reach.
        const Vec3 end = p + (target - p) * (leader ? 1.0f : 0.65f);
        const float len = std::max(length(end - p), 0.3f);
        const Vec3 control = p + (end - p) * 0.4f + Vec3 {0, len * lift, 0};
        const uint32_t count = uint32_t(std::clamp(std::ceil(2 * len), 3.0f, 14.0f));
        Arm limb;
        limb.points = bezier(p, control, end, count);
        wobble(limb.points, state, 0.05f * len);
        limb.kind = 1;
        limb.parent = 0;
        limb.attach = uint32_t(index);
        limb.group = int32_t(i);
        if (leader) {
            limb.mass = uint32_t(lead);
            limb.loads.push_back({uint32_t(limb.points.size() - 1), weightOf(masses[size_t(lead)])});
            // Its weight already hangs on this limb; addBranches would otherwise count it twice.
            marked[size_t(lead)] = true;
        }
        out.push_back(std::move(limb));
    }
    return marked;
}

// The masses no limb ends in: far, a load on the last arm of their group; near, a branch from
// the cheapest point of their group's arms, or a load there when the mass is that close.
void addBranches(const tree_plan::Plan &plan, const std::vector<int32_t> &group, const std::vector<bool> &marked,
                 Detail detail, uint32_t &state, Skeleton &result) {
    const Species form = plan.form;
    const auto &masses = plan.masses;
    const uint32_t n = result.spineTop;
    std::vector<Arm> &out = result.arms;
    std::vector<uint32_t> free;
    for (size_t m = 0; m < masses.size(); ++m)
        if (!marked[m]) free.push_back(uint32_t(m));
    if (detail == Detail::Far) {
        for (uint32_t m : free) {
            size_t arm = 0;
            // Backward search: the last arm of the group wins, and the trunk is the fallback.
            for (size_t a = out.size(); a-- > 0;)
                if (out[a].group == group[m]) {
                    arm = a;
                    break;
                }
            out[arm].loads.push_back({uint32_t(out[arm].points.size() - 1), weightOf(masses[m])});
        }
    } else {
        std::vector<Vec3> centres;
        for (const auto &m : masses) centres.push_back(m.centre);
        // New branches join the search for later masses of the same group, so this order shapes
        // the tree.
        sortByLimbOrder(free, centres);
        for (uint32_t m : free) {
            const Vec3 target = masses[m].centre;
            const float w = weightOf(masses[m]);
            size_t bestArm = 0, bestPoint = n;
            float bestCost = INFINITY;
            bool found = false;
            for (size_t a = 0; a < out.size(); ++a) {
                if (out[a].group != group[m]) continue;
                const auto &pts = out[a].points;
                // The trunk offers points from the spine's top on; other arms leave out about
                // their first third, 3 of 10 points.
                const size_t start = a == 0 ? n : size_t(0.35f * float(pts.size()));
                for (size_t j = start; j < pts.size(); ++j) {
                    const Vec3 t = tangentAt(pts, j);
                    const Vec3 d = target - pts[j];
                    const float l = length(d);
                    // Distance, made dearer when the branch would turn sharply off the arm:
                    // straight ahead costs l, square off 1.7 l and straight back 3.7 l.
                    float cost = l * (1 + 2 * std::max(0.35f - dot(t, d) / std::max(l, 0.001f), 0.0f));
                    if (a == 0) cost += 0.6f;
                    if (!found || cost < bestCost) bestCost = cost, bestArm = a, bestPoint = j, found = true;
                }
            }
            const Vec3 anchor = out[bestArm].points[bestPoint];
            const Vec3 d = target - anchor;
            const float l = length(d);
            // Also keeps l away from 0 for the division below.
            if (l < 0.3f) {
                out[bestArm].loads.push_back({uint32_t(bestPoint), w});
                continue;
            }
            const float g = form == Species::Birch ? -0.08f : 0.05f + 0.15f * draw(state);
            const Vec3 t = tangentAt(out[bestArm].points, bestPoint);
            const Vec3 dh = d / l;
            const float lb = std::max(l, 0.05f);
            const Vec3 mix {0.55f * dh.x + 0.45f * t.x, 0.45f * dh.y + 0.55f * t.y, 0.55f * dh.z + 0.45f * t.z};
            const Vec3 control = anchor + mix * (0.45f * lb) + Vec3 {0, g * lb, 0};
            const uint32_t count = uint32_t(std::clamp(std::ceil(l / 0.75f), 2.0f, 6.0f));
            Arm branch;
            branch.points = bezier(anchor, control, target, count);
            wobble(branch.points, state, 0.05f * l);
            branch.kind = 2;
            branch.mass = m;
            // Parents sit before their children in the list, which flowLoads relies on.
            branch.parent = uint32_t(bestArm);
            branch.attach = uint32_t(bestPoint);
            branch.loads.push_back({uint32_t(branch.points.size() - 1), w});
            branch.group = group[m];
            out.push_back(std::move(branch));
        }
    }
}

// Loads flow down to the trunk.
void flowLoads(std::vector<Arm> &out) {
    // Last to first, so an arm has received the loads of its children before it passes its own sum
    // on. A branch of weight 2 on a limb that carries 3 brings 5 to the trunk.
    for (size_t a = out.size(); a-- > 1;) {
        if (!out[a].parent) continue;
        float sum = 0;
        for (const auto &load : out[a].loads) sum += load.second;
        out[*out[a].parent].loads.push_back({out[a].attach, sum});
    }
}

// A tuft out of each mass, a little off the direction from the crown's centre.
void addTufts(const tree_plan::Plan &plan, const std::vector<int32_t> &group, uint32_t &state, std::vector<Arm> &out) {
    const auto &masses = plan.masses;
    const Vec3 centre = plan.envelope.centre;
    for (size_t m = 0; m < masses.size(); ++m) {
        const Vec3 mc = masses[m].centre, r = masses[m].radii;
        Vec3 d = normalizeOr(mc - centre, {0, 1, 0});
        d.x += 1.4f * draw(state) - 0.7f;
        d.y += 0.8f * draw(state) - 0.2f;
        d.z += 1.4f * draw(state) - 0.7f;
        d = normalizeOr(d, {0, 1, 0});
        Arm tuft;
        tuft.points = {mc, mc + Vec3 {r.x * d.x, r.y * d.y, r.z * d.z} * 0.85f};
        tuft.kind = 3;
        tuft.mass = uint32_t(m);
        // Sets the tuft's own thickness; tufts are added after flowLoads and have no parent, so
        // the wood below does not carry this weight again.
        tuft.loads.push_back({1, 0.15f * weightOf(masses[m])});
        tuft.group = group[m];
        out.push_back(std::move(tuft));
    }
}

} // namespace

Skeleton arms(const tree_plan::Plan &plan, float height, Detail detail, uint32_t &state) {
    Skeleton result;
    addTrunk(plan, state, result);
    const Limbs limbs = limbGroups(plan, state);
    const std::vector<bool> marked = addLimbs(plan, limbs, state, result);
    addBranches(plan, limbs.group, marked, detail, state, result);
    flowLoads(result.arms);
    // Tufts.
    if (detail != Detail::Far) addTufts(plan, limbs.group, state, result.arms);
    return result;
}

void skeleton(tree_plan::Plan &plan, float height, Detail detail, uint32_t &state) {
    if (plan.form == Species::Spruce || plan.form == Species::Fir) return;
    const float k = pipeFactor(plan, height);
    if (plan.form == Species::Bush) {
        for (size_t i = 0; i < plan.masses.size(); ++i) {
            const Vec3 m = plan.masses[i].centre;
            // Stems start 0.1 below ground, within 0.15 of the axis in x and z.
            const Vec3 s {0.3f * draw(state) - 0.15f, -0.1f, 0.3f * draw(state) - 0.15f};
            const Vec3 control {0.5f * (m.x + s.x), 0.1f + 0.5f * (m.y - 0.1f), 0.5f * (m.z + s.z)};
            const auto pts = bezier(s, control, m, 3);
            // The foot radius comes from the stem's one mass, and each further point is thinner by
            // 15 percent of it.
            const float foot = std::max(k * pipe(weightOf(plan.masses[i])), 0.012f);
            tree_plan::Limb limb;
            limb.mass = uint32_t(i);
            limb.kind = 2;
            for (size_t j = 0; j < pts.size(); ++j)
                limb.points.push_back({pts[j].x, pts[j].y, pts[j].z, foot * (1 - 0.15f * float(j))});
            plan.limbs.push_back(std::move(limb));
        }
        return;
    }
    const Skeleton built = arms(plan, height, detail, state);
    const float r0 = trunkRadius(plan, height);
    for (const Arm &arm : built.arms) {
        tree_plan::Limb limb;
        limb.mass = arm.mass;
        limb.kind = arm.kind;
        const float a = arm.kind == 3 ? 0.7f : 1.0f;
        const float floor = arm.kind == 0 ? 0.03f : arm.kind == 1 ? 0.025f
                                                : arm.kind == 2   ? 0.015f
                                                                  : 0.007f;
        limb.points = withRadii(arm, a, floor, k);
        plan.limbs.push_back(std::move(limb));
    }
    // The spine (not the leader) flares towards the foot.
    auto &trunk = plan.limbs[plan.limbs.size() - built.arms.size()].points;
    // Replaces the load-based radii up to the spine's top; the offset above skips limbs that were
    // in the plan before this call.
    for (size_t j = 0; j <= built.spineTop && j < trunk.size(); ++j) {
        const float y = trunk[j].y + 0.25f;
        // y counts from the buried foot, where the radius is 1.72 r0; 1.5 m higher it is about
        // 1.05 r0.
        trunk[j].w = r0 * (1 + 0.6f * std::exp(-y / 0.35f) + 0.12f * std::exp(-y / 1.5f));
    }
}

} // namespace vw::terrain::tree_limbs
