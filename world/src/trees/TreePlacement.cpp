/*
 * Places scenery trees in the world, both as simple crown shades for lighting and as full meshes,
 * with an optional diagnostic dump. `crownShade` reduces a tree to one absorbing ellipsoid, and
 * `nearCrown` and `crownBlocking` search lists of such shades by index. `tree` appends the mesh to
 * the caller's vertices and, when a dump directory is given, logs the tree and writes a few
 * samples per species to files. The dump counters are shared by the whole process and guarded by
 * one mutex.
 */
#include "trees/TreePlacement.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "core/base/Env.h"
#include "course/Utf8.h"
#include "trees/ProceduralTree.h"
#include "trees/TreeIdentity.h"
#include "trees/TreePlan.h"

namespace vw::terrain::vegetation_trees {
namespace {

using tree_plan::Species;

std::mutex &dumpLock() {
    static std::mutex m;
    return m;
}
std::map<std::string, uint32_t> &dumpCounts() {
    static std::map<std::string, uint32_t> counts;
    return counts;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // `std::tolower` is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char &c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string fixed(float v, int places) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, double(v));
    return buf;
}

} // namespace

std::optional<tree_light::Shade> crownShade(const scenery::Tree &tree, const scenery::SceneryData &scenery,
                                            scenery::Point offset, const TreeGround &ground, uint32_t seed, bool dense) {
    const auto place = placement(tree, offset, ground);
    if (!place) return std::nullopt;
    const Identity id = identity(tree, scenery, offset, seed, dense);
    const auto e = tree_plan::envelope(id.species, id.inForest, tree.height, tree.crownRadius);
    // The shade is 20 % smaller than the crown envelope in each axis.
    const Vec3 r = e.radii * 0.8f;
    tree_light::Shade s;
    s.centre = {place->wx + e.centre.x, place->sample.y - 0.1f + e.centre.y, place->wz + e.centre.z};
    // The floor of 5 cm keeps a flat or empty crown from dividing by zero; no inverse axis exceeds
    // 20.
    s.inverseAxes = {1 / std::max(r.x, 0.05f), 1 / std::max(r.y, 0.05f), 1 / std::max(r.z, 0.05f)};
    s.reach = std::max({r.x, r.y, r.z});
    s.density = id.species == Species::Bush ? 0.25f : 0.14f;
    return s;
}

std::optional<std::pair<uint32_t, tree_light::Shade>> nearCrown(std::span<const uint32_t> cell,
                                                                std::span<const std::optional<tree_light::Shade>> crowns,
                                                                float x, float z) {
    // Returns the first match in the order of `cell`, not the nearest crown, so the order of that
    // list decides the result.
    for (uint32_t i : cell) {
        // `crowns` is indexed by tree and has empty entries for trees without a shade; those and
        // indices past its end are skipped.
        if (i >= crowns.size() || !crowns[i]) continue;
        const Vec3 c = crowns[i]->centre;
        if (std::hypot(c.x - x, c.z - z) < 24) return std::pair {i, *crowns[i]};
    }
    return std::nullopt;
}

std::optional<uint32_t> crownBlocking(std::span<const uint32_t> cell, std::span<const std::optional<tree_light::Shade>> crowns,
                                      float x, float z, float spotX, float spotZ, float radius) {
    for (uint32_t i : cell) {
        if (i >= crowns.size() || !crowns[i]) continue;
        const Vec3 c = crowns[i]->centre;
        // A crown must pass both tests: within 24 m of (x, z), the same limit as in `nearCrown`,
        // and closer than `radius` to the spot.
        if (std::hypot(c.x - x, c.z - z) < 24 && std::hypot(c.x - spotX, c.z - spotZ) < radius) return i;
    }
    return std::nullopt;
}

std::string logLine(std::string_view species, float d, float height, float along, float side, Vec3 b) {
    // The limits belong to the farther class: 20 m is already "mid" and 45 m is "far".
    const char *cls = d < 20 ? "near" : d < 45 ? "mid"
                                               : "far";
    return "tree " + std::string(species) + " " + cls + " " + fixed(height, 1) + " at " + fixed(along, 0) + " left " +
           fixed(side, 1) + " xyz " + fixed(b.x, 1) + "," + fixed(b.y, 1) + "," + fixed(b.z, 1);
}

void tree(const scenery::Tree &t, const scenery::SceneryData &scenery, scenery::Point offset, const TreeGround &ground,
          const TreeSettings &settings, std::span<const tree_light::Shade> shades, uint8_t level,
          std::vector<mesh::Vertex> &out, const std::optional<std::string> &dumpDirectory) {
    // The model is appended to whatever `out` already holds, so the dump has to start here to
    // contain this tree alone.
    const size_t first = out.size();
    model(t, scenery, offset, ground, settings, shades, level, out);
    if (!dumpDirectory) return;
    const auto place = placement(t, offset, ground);
    if (!place) return;
    const Identity id = identity(t, scenery, offset, settings.seed, settings.dense);
    const Vec3 b {place->wx, place->sample.y - 0.1f, place->wz};
    const std::string species = lower(tree_plan::name(id.species));
    const float d = place->roadDistance;
    float along = -1, side = 0;
    // Calling an empty `std::function` would throw. Without a function or a hit, the log shows -1
    // along and 0 to the side.
    if (ground.nearest)
        if (const auto hit = ground.nearest(place->wx, place->wz, false)) {
            along = hit->along;
            // Signed distance across the road: with direction (1, 0), a tree 2 m further along +z
            // gives +2, and one 2 m towards -z gives -2.
            side = hit->dirX * (place->wz - hit->z) - hit->dirZ * (place->wx - hit->x);
        }
    std::fprintf(stderr, "%s\n", logLine(species, d, t.height, along, side, b).c_str());
    const bool needles = id.species == Species::Spruce || id.species == Species::Fir || id.species == Species::Pine ||
                         id.species == Species::Bush;
    const float minimum = id.species == Species::Birch ? 3.0f : 7.0f;
    // Written as a negation so that a NaN height is skipped too. A tree at exactly 45 m passes,
    // although the log calls it "far".
    if (d > 45 || needles || !(t.height >= minimum)) return;
    // Held to the end of the function, so counting, file writing and the closing message of
    // parallel builds do not interleave.
    std::lock_guard guard(dumpLock());
    uint32_t &count = dumpCounts()[species];
    if (count >= 3) return;
    // The number is taken before anything is written, so a failed write still uses up one of the
    // three slots.
    const uint32_t n = count++;
    std::vector<float> data;
    // The height, then 13 floats per vertex: a single triangle takes 1 + 3 * 13 = 40 floats, or
    // 160 bytes.
    data.reserve(1 + 13 * (out.size() - first));
    data.push_back(t.height);
    for (size_t i = first; i < out.size(); ++i) {
        const auto &v = out[i];
        // Positions are relative to the tree's foot. The file has no header, so a reader depends
        // on this exact field order.
        const float f[13] = {v.position.x - b.x, v.position.y - b.y, v.position.z - b.z, v.normal.x, v.normal.y,
                             v.normal.z, v.color.x, v.color.y, v.color.z, v.extra.x,
                             v.extra.y, v.extra.z, v.extra.w};
        data.insert(data.end(), f, f + 13);
    }
    std::error_code ignored;
    // The error-code overload reports a failure without throwing; the stream check below then
    // decides whether anything is written.
    std::filesystem::create_directories(*dumpDirectory, ignored);
    {
        std::ofstream file(*dumpDirectory + "/" + species + "_" + std::to_string(n) + ".bin", std::ios::binary);
        // Little-endian floats: the machine's own order on every platform we build for.
        if (file) file.write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size() * sizeof(float)));
    }
    std::fprintf(stderr, "dumped %s_%u: %zu triangles, %s m tall, %s m from the road\n", species.c_str(), n,
                 (out.size() - first) / 3, fixed(t.height, 1).c_str(), fixed(d, 0).c_str());
}

void tree(const scenery::Tree &t, const scenery::SceneryData &scenery, scenery::Point offset, const TreeGround &ground,
          const TreeSettings &settings, std::span<const tree_light::Shade> shades, uint8_t level,
          std::vector<mesh::Vertex> &out) {
    // Read once, on the first call, so later changes to the variable have no effect. Text that is
    // not valid UTF-8 counts as unset, which turns the dump off.
    static const std::optional<std::string> directory = [] {
        auto v = env::text("VW_TREE_DUMP");
        if (v && !course::validUtf8(reinterpret_cast<const uint8_t *>(v->data()), v->size())) v.reset();
        return v;
    }();
    tree(t, scenery, offset, ground, settings, shades, level, out, directory);
}

} // namespace vw::terrain::vegetation_trees
