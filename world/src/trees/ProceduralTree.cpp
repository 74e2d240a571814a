/*
 * Builds one scenery tree as vertices, or records a placed copy of a ready-made model instead.
 * model runs the whole path: placement tests the spot, sunVisibility finds the terrain's shade,
 * and placeReadyMade ends the call with `out` untouched where a model fits. Otherwise a crown plan
 * is grown from the tree's seed, and the result of detailOf and the plan's form choose between
 * simpleTree, conifer, and barkTubes followed by broadleafFoliage. All of these read one
 * TreeContext, which must be filled before they are called.
 */
#include "trees/ProceduralTree.h"

#include <cmath>
#include <string_view>

#include "trees/TreeAsset.h"
#include "trees/TreeFoliage.h"
#include "trees/TreeTube.h"
#include "trees/Xorshift.h"

namespace vw::terrain::vegetation_trees {
namespace {

using tree_limbs::Detail;
using tree_plan::Species;
constexpr float kPi = 3.14159265f;

// leafKinds hands these out as spans, so they must live as long as the program.
constexpr uint32_t kBroad[] = {0, 1, 2}, kOak[] = {3, 4, 5}, kAsh[] = {8, 9}, kBirch[] = {6, 7}, kFruit[] = {10, 11},
                   kNeedle[] = {12, 13, 15};

// Species without a model of their own borrow one: Beech and Maple take the linden, Hornbeam the
// oak. The text must equal a model's name exactly to match in placeReadyMade.
std::string_view modelName(Species s) {
    switch (s) {
    case Species::Linden:
    case Species::Beech:
    case Species::Maple: return "linden";
    case Species::Oak:
    case Species::Hornbeam: return "oak";
    case Species::Ash: return "ash";
    case Species::Birch: return "birch";
    case Species::Poplar: return "poplar";
    case Species::Fruit: return "fruit";
    case Species::Spruce: return "spruce";
    case Species::Fir: return "fir";
    case Species::Pine: return "pine";
    default: return "bush";
    }
}

uint32_t barkHex(Species s) {
    // Indexed by the numeric value of Species, so reordering that enum would change the colours
    // without an error. The modulo keeps the index inside the table.
    static constexpr uint32_t kHex[13] = {0x7a6a5c, 0x6e5c4c, 0x706b64, 0xd9d4c6, 0x706b64, 0x745646, 0x5c4c42,
                                          0x6a6762, 0x9a6044, 0x74604f, 0x76736c, 0x7c7168, 0x72706a};
    return kHex[uint8_t(s) % 13];
}

// barkOf and simpleBarkOf compare the result with exactly 4000, and barkTubes adds 100 to it.
float baseCode(Species s) {
    switch (s) {
    case Species::Linden:
    case Species::Ash:
    case Species::Poplar:
    case Species::Maple: return 4000;
    case Species::Oak: return 3000;
    case Species::Birch: return 1000;
    case Species::Spruce:
    case Species::Fir:
    case Species::Pine: return 2000;
    default: return 0;
    }
}

float cellUnit(uint32_t h0, uint32_t salt) { return mixUnit(h0 ^ salt); }

// The kept points of a limb in world coordinates, with the radius factor and cap applied.
round::Path keptPoints(const tree_plan::Limb &limb, uint32_t stride, Vec3 foot, float factor, float cap) {
    round::Path out;
    const size_t n = limb.points.size();
    for (size_t i = 0; i < n; ++i) {
        // Both ends are always kept, so a thinned limb still starts and stops in the same place.
        // Eight points at stride 3 leave 0, 3, 6 and 7.
        if (i != 0 && i + 1 != n && i % stride != 0) continue;
        const Vec4 p = limb.points[i];
        out.push_back({p.x + foot.x, p.y + foot.y, p.z + foot.z, std::min(p.w * factor, cap)});
    }
    return out;
}

// The point where the path first reaches height y, and the index of the first point after it.
std::optional<std::pair<round::PathPoint, size_t>> crossing(const round::Path &path, float y) {
    for (size_t i = 1; i < path.size(); ++i) {
        const auto a = path[i - 1], b = path[i];
        // Strictly below, then at or above: b.y − a.y is positive, so the division holds. A path
        // that starts at or above y and never dips under it has no crossing.
        if (a.y < y && b.y >= y) {
            const float t = (y - a.y) / (b.y - a.y);
            return std::pair {round::PathPoint {a.x + (b.x - a.x) * t, y, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}, i};
        }
    }
    return std::nullopt;
}

// Sums the legs between the points before upTo, then the leg from the last of them to `end`. A
// straight upright path with points at 0, 2 and 4 m, cut at 3.35 m with upTo = 2, gives 2 + 1.35 =
// 3.35.
float pathLength(const round::Path &p, size_t upTo, round::PathPoint end) {
    float l = 0;
    for (size_t i = 1; i < upTo; ++i)
        l += length(Vec3 {p[i].x - p[i - 1].x, p[i].y - p[i - 1].y, p[i].z - p[i - 1].z});
    if (upTo > 0) l += length(Vec3 {end.x - p[upTo - 1].x, end.y - p[upTo - 1].y, end.z - p[upTo - 1].z});
    return l;
}

} // namespace

std::optional<Placement> placement(const scenery::Tree &tree, scenery::Point offset, const TreeGround &ground) {
    Placement p;
    p.wx = tree.position[0] + offset[0];
    p.wz = tree.position[1] + offset[1];
    if (!ground.surfaceAt) return std::nullopt;
    p.sample = ground.surfaceAt(p.wx, p.wz);
    if (!p.sample.found) return std::nullopt;
    const auto hit = ground.nearest ? ground.nearest(p.wx, p.wz, true) : std::nullopt;
    // With no road line found the distance is at least 24 m, so the clearance test below passes.
    p.roadDistance = hit ? hit->distance : std::max(p.sample.routeDistance, 24.0f);
    if (p.sample.slope > 1.1f || p.sample.margin < 3.0f) return std::nullopt;
    // Trees of kind 2 may stand 0.6 m closer to the road than the others.
    if (p.roadDistance < (tree.kind == 2 ? 5.0f : 5.6f)) return std::nullopt;
    return p;
}

// Walks from a point in the tree towards the sun and keeps the tightest clearance over the
// terrain, as a share from 0 (hidden) to 1 (free).
float sunVisibility(const heightfield::Heightfield &field, float wx, float wz, float y0, float height) {
    // A 20 m tree is judged 6.2 m above y0; the height term stops growing at 5 m.
    const Vec3 s {wx, y0 + std::min(0.5f * height, 5.0f) + 1.2f, wz};
    const Vec3 sun = field.sunDirection;
    const float flat = std::hypot(sun.x, sun.z);
    // A sun straight overhead has no horizontal direction to walk in, and dividing by flat would
    // fail.
    if (!(flat > 0)) return 1;
    const float dx = sun.x / flat, dz = sun.z / flat, rise = sun.y / flat;
    float v = 1;
    // Steps grow with distance, 14.4, 16.84, 19.5 and so on, so far terrain costs few samples.
    for (float t = 14.4f; t < 1500; t = 1.1f * t + 1) {
        const float ray = s.y + rise * t;
        if (ray > field.ceiling) break;
        // The clearance needed for full sun is 5 % of the distance. At 100 m that is 5 m, and 2.5
        // m counts as half, which softens the shadow's edge.
        v = std::min(v, (ray - field.sample(s.x + t * dx, s.z + t * dz)) / (0.05f * t));
        if (v <= 0) return 0;
    }
    const float c = std::min(v, 1.0f);
    return c * c * (3 - 2 * c);
}

// Level 0 picks by road distance: 45 m is already Mid and 110 m Far. Levels 4 and 5 return
// nothing, which model takes as the sign to call simpleTree.
std::optional<Detail> detailOf(uint8_t level, float d) {
    switch (level) {
    case 0: return d < 45 ? Detail::Near : d < 110 ? Detail::Mid
                                                   : Detail::Far;
    case 1: return Detail::Near;
    case 2: return Detail::Mid;
    case 4:
    case 5: return std::nullopt;
    default: return Detail::Far;
    }
}

Vec3 greyed(Vec3 c) {
    // The weights add up to 1, so a grey colour keeps its hue and is just darkened: 0.5 becomes
    // 0.44.
    const float l = 0.3f * c.x + 0.55f * c.y + 0.15f * c.z;
    return Vec3 {0.7f * c.x + 0.3f * l, 0.7f * c.y + 0.3f * l, 0.7f * c.z + 0.3f * l} * 0.88f;
}

Bark barkOf(Species s, bool island, uint8_t level) {
    Bark b {srgbToLinear(barkHex(s)), baseCode(s)};
    if (island && s != Species::Spruce && s != Species::Fir) {
        // Spruce and Fir keep their own bark on an island; for the rest a code of 4000 falls back
        // to 0 along with the colour.
        b.colour = srgbToLinear(0x8c8a86);
        if (b.code == 4000) b.code = 0;
    }
    if (level != 0) {
        // These numbers go in without srgbToLinear, as the colour is held in linear light. Greying
        // must come after, so that it applies to the replaced colour.
        if (s == Species::Pine) b.colour = {0.155f, 0.089f, 0.061f};
        b.colour = greyed(b.colour);
    }
    return b;
}

// Unlike barkOf it takes no level and always greys. An island leaves all three needle species
// their own colour.
Bark simpleBarkOf(Species s, bool island) {
    const bool needles = s == Species::Spruce || s == Species::Fir || s == Species::Pine;
    Vec3 c = srgbToLinear(barkHex(s));
    if (s == Species::Pine) c = {0.155f, 0.089f, 0.061f};
    if (island && !needles) c = srgbToLinear(0x8c8a86);
    float code = baseCode(s);
    if (island && code == 4000) code = 0;
    return {greyed(c), code};
}

std::span<const uint32_t> leafKinds(Species s, bool island) {
    // Tested before the species, so on an island even a conifer gets the oak kinds.
    if (island) return kOak;
    switch (s) {
    case Species::Oak:
    case Species::Bush:
    case Species::Beech: return kOak;
    case Species::Ash: return kAsh;
    case Species::Birch:
    case Species::Hornbeam: return kBirch;
    case Species::Fruit: return kFruit;
    case Species::Spruce:
    case Species::Fir:
    case Species::Pine: return kNeedle;
    default: return kBroad; // Linden, Poplar, Maple
    }
}

Vec3 tintOf(float u, Species s) {
    Vec3 t;
    // About 6 % of the trees turn yellowish, with more red and less blue.
    if (u < 0.06f) {
        t = {1.12f, 1.04f, 0.78f};
    } else {
        const float a = 0.14f * u;
        // One draw serves twice: u shifts the hue slowly, while the fraction of 7.3 · u sets the
        // brightness between 0.9 and 1.1. For u = 0.5 the fraction is 0.65 and f = 1.03, giving
        // about (1.02, 1.03, 1.02).
        const float f = 0.9f + 0.2f * (7.3f * u - std::trunc(7.3f * u));
        t = {(0.92f + a) * f, f, (1.06f - a) * f};
    }
    if (s == Species::Fir) t.x *= 0.82f, t.y *= 0.9f;
    return t;
}

namespace {

// A placed copy of a ready-made model of the species, picked and turned by the tree's spot, where
// its crown fits the tree and the road leaves it room; false where none does.
bool placeReadyMade(const scenery::Tree &tree, const TreeSettings &settings, std::span<const tree_light::Shade> neighbours,
                    const Identity &id, float wx, float wz, float y0, float d, float sigma, Vec3 sun) {
    const float h = tree.height;
    const auto &list = settings.models ? *settings.models : tree_asset::models();
    std::vector<uint32_t> matches;
    const std::string_view want = modelName(id.species);
    for (uint32_t i = 0; i < list.size(); ++i)
        if (list[i].name == want) matches.push_back(i);
    if (matches.empty()) return false;
    // Hashes the spot in cells of a quarter metre, so a tree gets the same model and turn whenever
    // it is built again. The three salts draw separate numbers from the one hash.
    const uint32_t h0 = (uint32_t(truncCell(4 * wx)) * 0x8DA6B343u) ^ (uint32_t(truncCell(4 * wz)) * 0xD8163841u);
    const float pick = cellUnit(h0, 0x1CB96983u), turn = cellUnit(h0, 0xE7D41CA2u), variation = cellUnit(h0, 0xB2EECFC1u);
    const size_t n = matches.size();
    // The minimum guards the last index in case pick · n rounds up to n.
    const uint32_t index = matches[std::min(n - 1, size_t(pick * float(n)))];
    const tree_asset::Model &m = list[index];
    const float g = m.height != 0 ? h / m.height : 0.0f;
    const float c = m.crownRadius * g;
    // Fits the width to the tree's crown, then limits it so that the crown's edge stays 4.3 m from
    // the road line. For c = 5 and a crown radius of 4 the first part gives 0.8, but at d = 6.8
    // the second gives 0.5. That is below 0.6, so the model is refused and the tree is built in
    // code.
    const float k = std::min(std::clamp(tree.crownRadius / c, 0.75f, 1.35f), (d - 3.8f - 0.5f) / c);
    if (k >= 0.6f) {
        const auto light = tree_light::Light::make({}, neighbours, false, sun, sigma);
        const float sunValue = light.at({wx, y0 + 0.6f * h, wz}).first;
        const float a = 2 * kPi * turn;
        // Goes to the shared placed() list, not to the caller's vertices. The cosine and sine pair
        // carries both the turn and the width k as its length. The last number holds two values:
        // the fraction stays below 0.9, so its whole part is still the model index.
        tree_asset::placed().push_back(
            {{wx, y0, wz, g}, {std::cos(a) * k, std::sin(a) * k, sunValue, float(index) + 0.9f * std::min(variation, 0.99f)}, d});
        return true;
    }
    return false;
}

// A hero tree near the road in the finest level: its foot in eight sides with bark relief up to
// 3.5 m, and above it the rest in as many sides as its girth there takes.
void heroTube(std::vector<mesh::Vertex> &out, const round::Path &path, round::TubeOptions o, const Bark &bark,
              const round::LightStep &step) {
    // Reads path[0], so the path must not be empty; barkTubes skips limbs without points.
    const float y = path[0].y + 3.5f;
    const auto at = crossing(path, y);
    if (!at) {
        // A limb that never climbs 3.5 m above its start is drawn in one piece.
        o.sides = 8;
        o.barkCode = bark.code;
        round::tubeFrom(out, path, o, step);
        return;
    }
    round::Path lower(path.begin(), path.begin() + std::ptrdiff_t(at->second));
    // Ends the lower tube exactly at the cut, with a radius interpolated between its neighbours.
    lower.push_back(at->first);
    round::TubeOptions lo = o;
    lo.sides = 8;
    lo.barkCode = bark.code;
    lo.reliefTop = y;
    round::tubeFrom(out, lower, lo, step);
    // The upper tube starts 0.15 m below the cut, so the two overlap and no gap shows where their
    // side counts differ.
    const auto from = crossing(path, y - 0.15f);
    if (!from) return;
    round::Path upper {from->first};
    upper.insert(upper.end(), path.begin() + std::ptrdiff_t(from->second), path.end());
    const float split = from->first.w;
    // One side per 0.2 m of girth, between 8 and 12: a radius of 0.3 m gives 1.88 / 0.2, so 9
    // sides.
    const uint32_t upSides = uint32_t(std::clamp(std::round(2 * kPi * split / 0.2f), 8.0f, 12.0f));
    // A polygon's flat faces lie inside its circle. Dividing by the cosine moves them out to touch
    // it, about 6 % for 9 sides.
    const float widen = 1 / std::cos(kPi / float(upSides));
    for (auto &p : upper) p.w *= widen;
    round::TubeOptions up = o;
    up.sides = upSides;
    // Hands over the length already run along the path, so the upper tube counts on from there
    // instead of from zero.
    up.startV = pathLength(path, from->second, from->first);
    round::tubeFrom(out, upper, up, step);
}

// The bark of every limb the detail keeps, as tubes; the trunk is carried on where the crown's
// largest limb would stand thicker than its top.
void barkTubes(std::vector<mesh::Vertex> &out, const TreeContext &t, const tree_plan::Plan &plan, const tree_light::Light &light,
               const Bark &bark, const std::optional<Detail> &detail, uint8_t level, float d) {
    const Vec3 foot {t.wx, t.y0, t.wz};
    const bool bush = plan.form == Species::Bush;
    // Limits a first-order branch by the crown mass nearest to its base, to 0.868 of that mass's x
    // radius. Without masses or points there is no limit.
    const auto capOf = [&](const tree_plan::Limb &limb) {
        if (plan.masses.empty() || limb.points.empty()) return INFINITY;
        const Vec3 p {limb.points[0].x, limb.points[0].y, limb.points[0].z};
        size_t best = 0;
        for (size_t i = 1; i < plan.masses.size(); ++i)
            if (length(plan.masses[i].centre - p) < length(plan.masses[best].centre - p)) best = i;
        return 0.62f * 1.4f * plan.masses[best].radii.x;
    };
    float largest = 0;
    // Uses the same factor and cap as the drawing loop below, so the trunk is compared with
    // branches as thick as they will appear.
    for (const auto &limb : plan.limbs)
        if (limb.kind == 1 && !limb.points.empty()) largest = std::max(largest, std::min(1.45f * limb.points[0].w, capOf(limb)));
    // Dereferences detail, which must hold a value; model leaves through simpleTree before this
    // when it has none.
    const uint8_t highest = *detail == Detail::Near ? 3 : *detail == Detail::Mid ? 2
                                                                                 : 1;
    const uint32_t stride = *detail == Detail::Near ? 1 : *detail == Detail::Mid ? 2
                                                                                 : 3;
    for (size_t li = 0; li < plan.limbs.size(); ++li) {
        const auto &limb = plan.limbs[li];
        if (limb.points.empty() || limb.kind > highest) continue;
        const float r = limb.points[0].w;
        // Thin limbs are judged by the planned radius, before the factor thickens them.
        if (*detail == Detail::Mid && r < 0.04f) continue;
        if (*detail == Detail::Far && r < 0.08f) continue;
        uint32_t sides;
        if (*detail == Detail::Near) sides = bush ? 4 : r > 0.15f ? 7
                                                    : r > 0.015f  ? 5
                                                                  : 4;
        else if (*detail == Detail::Mid) sides = r > 0.15f ? 7 : 5;
        else sides = r > 0.15f ? 5 : 4;
        const float factor = limb.kind == 0 ? 1.4f : limb.kind == 1 ? 1.45f
                                                                    : 1.3f;
        const float cap = limb.kind == 1 ? capOf(limb) : INFINITY;
        round::Path path = keptPoints(limb, stride, foot, factor, cap);
        // Limb 0 is the trunk. With a top radius of 0.20 and a largest branch of 0.10, 0.20
        // exceeds 0.13, so two points follow at 0.16 and 0.32 m beyond the top with radii 0.15 and
        // 0.105. Without them the thick trunk would end in a blunt stump.
        if (li == 0 && path.size() >= 2 && largest > 0 && path.back().w > 1.3f * largest) {
            const auto a = path[path.size() - 2], b = path.back();
            const Vec3 dir = normalizeOr(Vec3 {b.x - a.x, b.y - a.y, b.z - a.z}, {0, 1, 0});
            const float big = b.w;
            const Vec3 e1 = Vec3 {b.x, b.y, b.z} + dir * (0.8f * big), e2 = Vec3 {b.x, b.y, b.z} + dir * (1.6f * big);
            path.push_back({e1.x, e1.y, e1.z, std::max(0.75f * big, largest)});
            path.push_back({e2.x, e2.y, e2.z, 1.05f * largest});
        }
        const auto step = round::limbLight(light, limb);
        round::TubeOptions o;
        o.barkColour = bark.colour;
        o.barkCode = bark.code + 100;
        o.sides = sides;
        o.limbStyle = !bush;
        if (level == 1 && !bush) {
            o.sides = 7;
        } else if (!bush && level == 0 && d < 28) {
            // Applies to each kept limb of such a tree, not to the trunk alone, with the 3.5 m
            // counted from the limb's own start.
            heroTube(out, path, o, bark, step);
            continue;
        }
        round::tubeFrom(out, path, o, step);
    }
}

} // namespace

void model(const scenery::Tree &tree, const scenery::SceneryData &scenery, scenery::Point offset, const TreeGround &ground,
           const TreeSettings &settings, std::span<const tree_light::Shade> neighbours, uint8_t level,
           std::vector<mesh::Vertex> &out) {
    const auto place = placement(tree, offset, ground);
    if (!place) return;
    const float wx = place->wx, wz = place->wz, d = place->roadDistance;
    // Sinks the foot 0.1 m, so that no gap shows under the trunk on uneven ground.
    const float y0 = place->sample.y - 0.1f;
    const float h = tree.height;
    const float sigma = ground.heightfield ? sunVisibility(*ground.heightfield, wx, wz, y0, h) : 1.0f;
    const Identity id = identity(tree, scenery, offset, settings.seed, settings.dense);
    const float az = settings.sunAzimuthDeg * 0.017453292f, el = settings.sunElevationDeg * 0.017453292f;
    // A unit vector towards the sun: azimuth 90° and elevation 30° give about (0.87, 0.5, 0).
    const Vec3 sun {std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)};

    // A ready-made model where one of the species fits.
    if (placeReadyMade(tree, settings, neighbours, id, wx, wz, y0, d, sigma, sun)) return;

    const std::optional<Detail> detail = detailOf(level, d);
    bool island = false;
    // On an island means more than 3 m inside a ring's radius: within 12 m of the centre for a
    // ring of 15 m.
    for (const auto &r : ground.rings)
        if (std::hypot(wx - r.centre[0], wz - r.centre[1]) < r.radius - 3) island = true;
    // One random state is handed in turn to crownPlan, skeleton and draw, so reordering these
    // calls can change the tree a seed grows.
    uint32_t state = id.seed;
    tree_plan::Plan plan = tree_plan::crownPlan(id.species, id.inForest, state, h, tree.crownRadius);
    // Plans of the spruce form go to conifer and trees without detail to simpleTree, so neither
    // needs limbs.
    if (detail && plan.form != Species::Spruce) tree_limbs::skeleton(plan, h, *detail, state);
    TreeContext t;
    t.wx = wx;
    t.wz = wz;
    t.y0 = y0;
    t.roadDistance = d;
    t.height = h;
    t.sunVisibility = sigma;
    t.sun = sun;
    t.species = id.species;
    // Points at a local, so the context must not outlive this call.
    t.plan = &plan;
    t.tint = tintOf(draw(state), id.species);
    t.island = island;
    t.leafKinds = leafKinds(id.species, island);
    t.detail = detail;
    t.level = level;
    t.qx = truncCell(4 * wx);
    t.qz = truncCell(4 * wz);
    t.neighbours = neighbours;
    // Must come before the uses of *detail below, which would be undefined without a value.
    if (!detail) {
        simpleTree(out, t);
        return;
    }
    if (plan.form == Species::Spruce) {
        conifer(out, t);
        return;
    }
    // Made once and passed to both bark and leaves, so the two are shaded alike.
    const auto light = crownLight(t, *detail == Detail::Near);
    const Bark bark = barkOf(id.species, island, level);
    barkTubes(out, t, plan, light, bark, detail, level, d);
    broadleafFoliage(out, t, light);
}

} // namespace vw::terrain::vegetation_trees
