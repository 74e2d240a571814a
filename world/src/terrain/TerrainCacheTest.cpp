// A course's built terrain on disk: a second build of the same course reads it back byte for byte
// and builds nothing; any change of an input is another key; a damaged, truncated or forged file
// is never used and is replaced by a good one.
#include "terrain/TerrainCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include <sys/stat.h>

#include "furniture/TestCourse.h"
#include "gpu/ScopedCacheDir.h"
#include "terrain/far/TestFarField.h"

using namespace vw;
using namespace vw::terrain;

namespace terrain_cache_test {

// 600 m of road along x through forest to the north and crops to the south, with trees, a few
// houses and a walled plot by the road, baked shadows (so a cover map), in a far field.
struct Course {
    scenery::SceneryData data;
    std::unique_ptr<far::test_fields::TestFarField> far;
    route::Route route = test_course::routeThrough({{0, 0, 0}, {300, 0, 0}, {600, 0, 0}});

    Course() {
        data = test_course::flatCoverGrid([](uint32_t, bool north) { return uint8_t(north ? 8 : 3); });
        scenery::SceneryData &d = data;
        // Trees stand every 5 m from x = 0 to 595, in rows from z = -14 to -20, and every third
        // one has kind 1. Tree 7, which the key test moves, is at (35, -14) with kind 0.
        for (int i = 0; i < 120; ++i) d.trees.push_back({{float(i * 5), -14.0f - float(i % 7)}, 16, 4, uint8_t(i % 3 == 0)});
        for (int i = 0; i < 3; ++i) {
            scenery::Building h;
            // The houses are centred at x = 100, 125 and 150. With half sizes of 4 their
            // footprints run from z = 20 to 28, and the first covers x = 96 to 104.
            const float x = 100.0f + 25 * float(i), z = 24;
            h.centre = {x, z};
            h.halfLength = 4, h.halfWidth = 4;
            h.shape = {3, 6, 0};
            h.footprint = {{x - 4, z - 4}, {x + 4, z - 4}, {x + 4, z + 4}, {x - 4, z + 4}};
            d.buildings.push_back(h);
        }
        // The first corner is repeated as the fifth point, which closes the outline.
        d.enclosures.push_back({{{200, 14}, {240, 14}, {240, 40}, {200, 40}, {200, 14}}, 1.2f, 1});
        d.shadows = 1;
        // The product of a sine and a cosine keeps the far heights within 20 of zero while they
        // vary in both directions.
        far = far::test_fields::farFieldOf(61, 61, 100, -2700, -3000,
                                           [](uint32_t c, uint32_t r) { return 20 * std::sin(float(c) * 0.3f) * std::cos(float(r) * 0.2f); });
    }
};

// Made at the first call and shared by the tests. It is const because a change in one test would
// reach the others; Build copies what a test may alter.
const Course &course() {
    static const Course c;
    return c;
}

// One set of build inputs that a test may change freely: the scenery data and the route are
// copies, while the far field stays the shared one. params.scenery points into this same object,
// at placed, so those params are good only while this Build lives.
struct Build {
    scenery::SceneryData data = course().data;
    route::Route route = course().route;
    Params params;
    std::optional<scenery::Scenery> placed;

    Build() { params.look = look::Look::builtIn(false); }
    // Places the scenery anew from data on every call, so an edit made to data between two runs
    // takes effect in the second.
    Parts run(unsigned processors = 4) {
        placed.emplace(data, 0, 0);
        params.scenery = &*placed;
        return TerrainCache::build(route, params, &course().far->field, processors);
    }
    // Prepares the same inputs as run(), so the key is the one run() stores its file under.
    std::optional<TerrainCache::Key> key() {
        placed.emplace(data, 0, 0);
        params.scenery = &*placed;
        return TerrainCache::key(route, params, &course().far->field);
    }
};

TEST(TerrainCache, ASecondBuildReadsTheFirstBackByteForByteAndBuildsNothing) {
    gpu::testing::ScopedCacheDir cache;
    Build b;
    // The counts belong to the whole process and include earlier tests, so each check compares
    // against a snapshot.
    const auto before = TerrainCache::counts();
    const Parts first = b.run(1);
    EXPECT_EQ(TerrainCache::counts().built, before.built + 1);
    EXPECT_EQ(TerrainCache::counts().loaded, before.loaded);
    // Every kind of list the world reads is there to be kept.
    EXPECT_FALSE(first.vertices.empty());
    EXPECT_FALSE(first.chunks.empty());
    EXPECT_FALSE(first.farMesh.vertices.empty());
    // ASSERT rather than EXPECT where a later line would dereference the missing value.
    ASSERT_TRUE(first.farMesh.lift);
    ASSERT_TRUE(first.coverMap);
    EXPECT_FALSE(first.coverMap->pages.empty());
    EXPECT_FALSE(first.trees.empty());
    EXPECT_FALSE(first.sources.empty());
    EXPECT_FALSE(first.shadowUprights.empty());
    // One verge record per route point is what parse() is later told to expect through
    // routePoints.
    EXPECT_EQ(first.heightField.verges.size(), b.route.points.size());
    const auto key = b.key();
    ASSERT_TRUE(key);
    // Comparing the whole listing also shows that no temporary file is left beside the finished
    // one.
    ASSERT_EQ(cache.files("terrain"), std::vector<std::filesystem::path> {TerrainCache::fileOf(*key)});

    // Eight workers after one: if the worker count reached the key, this run would miss the file
    // and raise built again.
    const Parts second = b.run(8);
    EXPECT_EQ(TerrainCache::counts().built, before.built + 1);
    EXPECT_EQ(TerrainCache::counts().loaded, before.loaded + 1);
    EXPECT_EQ(TerrainCache::counts().rejected, before.rejected);
    // Parts are compared through their serialised bytes, which covers every list that the file
    // keeps in one check.
    EXPECT_EQ(TerrainCache::serialise(*key, second), TerrainCache::serialise(*key, first));
    // store() writes the file straight from the lists, not through serialise(), so this holds the
    // two writers to one layout.
    EXPECT_EQ(TerrainCache::serialise(*key, second), *gpu::CacheFile::read(TerrainCache::fileOf(*key)));
    // The build on eight workers is the same bytes as the one on one that the file holds.
    EXPECT_EQ(TerrainCache::serialise(*key, buildParts(b.route, b.params, &course().far->field, 8)),
              TerrainCache::serialise(*key, first));
    // What only the build reads is not kept.
    EXPECT_TRUE(second.grid.vertices.empty());
    // The loaded result has neither, so code that needs the grid or the far heights must run while
    // building.
    EXPECT_FALSE(second.farHeights);
}

TEST(TerrainCache, TheFileAndItsFoldersAreTheRidersAlone) {
    // The file names the courses ridden: under a usual umask, and with a world folder an
    // earlier version made for all to read, only the rider's account reads it now.
    gpu::testing::ScopedCacheDir cache;
    // umask is set for the whole process and returns the old mask, which is put back after the
    // build. Under 022 a file asked for with 0666 would end up as 0644, so the 0600 expected below
    // has to come from the cache's own code.
    const mode_t before = ::umask(022);
    std::filesystem::create_directories(cache.world());
    // Set explicitly, so the folder starts at 0755 whatever mode it was created with.
    std::filesystem::permissions(cache.world(), std::filesystem::perms(0755));
    Build b;
    b.run(1);
    ::umask(before);
    const auto key = b.key();
    ASSERT_TRUE(key);
    // Returns a value, so it uses EXPECT: gtest's ASSERT macros need a function that returns void.
    const auto modeOf = [](const std::filesystem::path &p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        // The mask drops the file type and keeps the permission bits along with set-id and sticky,
        // so a stray one of those fails the comparison too.
        return st.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(TerrainCache::fileOf(*key)), 0600u);
    EXPECT_EQ(modeOf(TerrainCache::fileOf(*key).parent_path()), 0700u);
    EXPECT_EQ(modeOf(cache.world()), 0700u);
}

TEST(TerrainCache, EveryInputOfTheBuildIsInTheKey) {
    Build base;
    const auto k0 = base.key();
    ASSERT_TRUE(k0);
    // The same inputs on any number of workers: one key.
    EXPECT_EQ(Build().key(), k0);
    // Each entry alters a single input. An input added to the build needs an entry here as well as
    // a put in the key.
    const std::vector<std::pair<const char *, std::function<void(Build &)>>> changes = {
        {"a tree moved", [](Build &b) { b.data.trees[7].position[0] += 0.01f; }},
        {"a cover cell", [](Build &b) { b.data.cover[1234] = 13; }},
        {"a house's roof", [](Build &b) { b.data.buildings[1].shape[1] += 1; }},
        {"a place", [](Build &b) { b.data.places.push_back({"Vas", {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 10, 10}}); }},
        {"no baked shadows", [](Build &b) { b.data.shadows = 0; }},
        {"a route point", [](Build &b) { b.route.points[1].y += 0.5f; }},
        {"a climb", [](Build &b) { b.route.climbs.push_back({100, 300}); }},
        {"the seed", [](Build &b) { b.params.seed = 8; }},
        {"dusk", [](Build &b) { b.params.dark = 1; }},
        {"no trees", [](Build &b) { b.params.vegetation = 0; }},
        {"the exaggeration", [](Build &b) { b.params.exaggeration = 1.5f; }},
        {"the coarse ground", [](Build &b) { b.params.farGroundStride = 3; }},
        {"the far grain", [](Build &b) { b.params.farGrain.chunk = 8; }},
        {"a look colour", [](Build &b) { b.params.look.set("sun_elevation_deg", 31.0f); }},
    };
    for (const auto &[what, change] : changes) {
        // A fresh Build per entry, so the changes do not pile up and a differing key is due to
        // this one alone.
        Build b;
        change(b);
        const auto k = b.key();
        // The key must exist before it is dereferenced in the next check.
        ASSERT_TRUE(k) << what;
        EXPECT_NE(*k, *k0) << what;
    }
    // The far field and the course without one.
    {
        Build b;
        // Placed by hand because Build::key() always passes the shared far field, and these two
        // cases need none or another.
        b.placed.emplace(b.data, 0, 0);
        b.params.scenery = &*b.placed;
        EXPECT_NE(TerrainCache::key(b.route, b.params, nullptr), k0);
        // The grid has the same size, spacing and origin as the course's; only the heights differ,
        // flat at 5.
        auto other = far::test_fields::farFieldOf(61, 61, 100, -2700, -3000, [](uint32_t, uint32_t) { return 5.0f; });
        EXPECT_NE(TerrainCache::key(b.route, b.params, &other->field), k0);
    }
    // Builders of the caller's own: nothing to key.
    {
        Build b;
        // A default-made object is enough: key() looks only at whether the pointer is set.
        const SceneryBuilders own;
        b.params.builders = &own;
        EXPECT_FALSE(b.key());
    }
}

TEST(TerrainCache, TheKeyChangesWithTheFormatVersionAndTheCode) {
    const std::vector<uint8_t> inputs = {1, 2, 3};
    // keyOf() takes the identity as plain text, so a change of code can be tried without building
    // the library twice.
    const auto k = TerrainCache::keyOf(inputs, "abc");
    // Passing the current version explicitly must equal the default argument.
    EXPECT_EQ(TerrainCache::keyOf(inputs, "abc", TerrainCache::kFormatVersion), k);
    EXPECT_NE(TerrainCache::keyOf(inputs, "abc", TerrainCache::kFormatVersion + 1), k);
    EXPECT_NE(TerrainCache::keyOf(inputs, "abd"), k);
    EXPECT_NE(TerrainCache::keyOf(std::vector<uint8_t> {1, 2, 4}, "abc"), k);
}

TEST(TerrainCache, AChangedCourseFileBuildsAgain) {
    gpu::testing::ScopedCacheDir cache;
    Build b;
    b.run();
    const auto before = TerrainCache::counts();
    Build changed;
    changed.data.trees.pop_back();
    changed.run();
    EXPECT_EQ(TerrainCache::counts().built, before.built + 1);
    EXPECT_EQ(TerrainCache::counts().loaded, before.loaded);
    // The key names the file, so the changed course gets one of its own and the first course's
    // file stays usable.
    EXPECT_EQ(cache.files("terrain").size(), 2u);
}

// The head: magic 4, version 4, key 32, section count 4, reserved 4, then a count (u64) per
// section: scalars, vertices, chunks, ...
constexpr size_t kCounts = 48;

TEST(TerrainCache, DamagedFilesAreRefusedAndBuiltAgain) {
    gpu::testing::ScopedCacheDir cache;
    Build b;
    const Parts built = b.run();
    const auto key = *b.key();
    const std::vector<uint8_t> good = *gpu::CacheFile::read(TerrainCache::fileOf(key));
    const size_t points = b.route.points.size();
    // The undamaged bytes must pass first; otherwise every refusal below would prove nothing.
    ASSERT_TRUE(TerrainCache::parse(good, key, points));
    // Section n has its count at byte 48 + 8n, so section 1, the vertices, is at 56 and section 8
    // at 112.
    auto setCount = [](std::vector<uint8_t> &f, size_t section, uint64_t v) { std::memcpy(f.data() + kCounts + 8 * section, &v, 8); };
    auto countOf = [](const std::vector<uint8_t> &f, size_t section) {
        uint64_t v;
        std::memcpy(&v, f.data() + kCounts + 8 * section, 8);
        return v;
    };
    // The cases go from the outside in: length, head, contents, then counts. In "counts that wrap"
    // the count times 88 is 2^64 + 72, which is only 72 in 64 bits, so a plain multiplication
    // would find it small. "head only" leaves 48 + 8 × 19 = 200 bytes.
    const std::vector<std::pair<const char *, std::function<void(std::vector<uint8_t> &)>>> damage = {
        {"empty", [](std::vector<uint8_t> &f) { f.clear(); }},
        {"head only", [](std::vector<uint8_t> &f) { f.resize(kCounts + 8 * 19); }},
        {"truncated to half", [](std::vector<uint8_t> &f) { f.resize(f.size() / 2); }},
        {"last byte cut", [](std::vector<uint8_t> &f) { f.pop_back(); }},
        {"a byte appended", [](std::vector<uint8_t> &f) { f.push_back(0); }},
        {"wrong magic", [](std::vector<uint8_t> &f) { f[0] ^= 1; }},
        {"older version", [](std::vector<uint8_t> &f) { f[4] -= 1; }},
        {"another key", [](std::vector<uint8_t> &f) { f[8] ^= 0x80; }},
        {"a vertex byte flipped", [](std::vector<uint8_t> &f) { f[f.size() / 3] ^= 0x10; }},
        {"the seal flipped", [](std::vector<uint8_t> &f) { f.back() ^= 1; }},
        {"a count of 2^62 vertices", [&](std::vector<uint8_t> &f) { setCount(f, 1, uint64_t(1) << 62); }},
        {"a count past the file", [&](std::vector<uint8_t> &f) { setCount(f, 1, f.size() + 1); }},
        {"counts that wrap", [&](std::vector<uint8_t> &f) { setCount(f, 8, ~uint64_t(0) / 88 + 1); }},
        {"a vertex's bytes counted as heights", [&](std::vector<uint8_t> &f) {
             // The sizes still add up (52 bytes = 13 × 4): only the seal can tell.
             setCount(f, 1, countOf(f, 1) - 1);
             setCount(f, 6, countOf(f, 6) + 13);
         }},
    };
    for (const auto &[what, hurt] : damage) {
        // Starts from the good bytes each time, so every case has exactly one kind of damage.
        std::vector<uint8_t> bad = good;
        hurt(bad);
        EXPECT_FALSE(TerrainCache::parse(bad, key, points)) << what;
        // On disk: refused, built again, and the good file is back.
        ASSERT_TRUE(gpu::CacheFile::write(TerrainCache::fileOf(key), bad));
        // Taken inside the loop, since each case raises the counts by one.
        const auto before = TerrainCache::counts();
        const Parts again = b.run();
        const auto after = TerrainCache::counts();
        EXPECT_EQ(after.built, before.built + 1) << what;
        // A refused file counts as rejected and as built. That holds for the zero-length file too:
        // it is there, so it is not treated as missing.
        EXPECT_EQ(after.rejected, before.rejected + 1) << what;
        EXPECT_EQ(after.loaded, before.loaded) << what;
        EXPECT_EQ(again.vertices.size(), built.vertices.size()) << what;
        // Equality with the original bytes relies on the build being deterministic, and it also
        // shows that the bad file was replaced rather than left in place.
        EXPECT_EQ(*gpu::CacheFile::read(TerrainCache::fileOf(key)), good) << what;
    }
    // A file of the wrong route (another count of verge records) is not this course's.
    EXPECT_FALSE(TerrainCache::parse(good, key, points + 1));
}

TEST(TerrainCache, ListsThatDoNotFitOneAnotherAreRefusedThoughSealed) {
    // Calls buildParts() directly, with neither scenery nor far field, so no cache folder is
    // touched. What the cases need beyond that, such as a cover map or a lift, they make
    // themselves.
    const Parts built = buildParts(
        course().route, [] {
            Params p;
            p.look = look::Look::builtIn(false);
            return p;
        }(),
        nullptr, 4);
    const TerrainCache::Key key {};
    const size_t points = course().route.points.size();
    ASSERT_TRUE(TerrainCache::parse(TerrainCache::serialise(key, built), key, points));
    // serialise() computes its digests from the altered lists, so the seal is right in every case
    // and only the checks between lists can refuse the file.
    const std::vector<std::pair<const char *, std::function<void(Parts &)>>> forged = {
        {"a chunk past the vertices", [](Parts &p) { p.chunks.back().vertexCount += 3; }},
        {"a tile slot past the heights", [](Parts &p) { p.heightField.tiles.tileIndex.front() = 1u << 30; }},
        {"heights short of the tiles", [](Parts &p) { p.heightField.values.pop_back(); }},
        {"sources out of order", [](Parts &p) { p.sources.push_back({0, 9}); }},
        {"a cover page that is not there", [](Parts &p) {
             // One cell refers to page 0 while the list of pages is empty.
             p.coverMap = cover::CoverMap {};
             p.coverMap->cells = {0};
             p.coverMap->cellsAcross = p.coverMap->cellsDown = 1;
         }},
        {"a lift of the wrong size", [](Parts &p) {
             // Two columns by two rows need 4 values, and 5 are given.
             p.farMesh.lift = std::vector<float>(5);
             p.farMesh.liftCols = p.farMesh.liftRows = 2;
         }},
    };
    for (const auto &[what, forge] : forged) {
        // A round trip through the bytes gives each case its own unaltered Parts; value() throws
        // if even that fails to parse.
        Parts p = TerrainCache::parse(TerrainCache::serialise(key, built), key, points).value();
        forge(p);
        EXPECT_FALSE(TerrainCache::parse(TerrainCache::serialise(key, p), key, points)) << what;
    }
}

TEST(TerrainCache, TheFolderKeepsTheNewestFilesWithinItsBudget) {
    gpu::testing::ScopedCacheDir cache;
    const auto folder = gpu::CacheFile::path("terrain");
    const auto now = std::filesystem::file_time_type::clock::now();
    // At 1000 bytes a file, the budget of 2500 has room for two files (2000) but not for a third
    // (3000).
    const std::vector<uint8_t> kilobyte(1000, 7);
    // Used 1, 2, 3 and 4 hours ago; and a write that a stopped process left two hours ago.
    for (int i = 1; i <= 4; ++i) {
        const auto f = folder / (std::to_string(i) + ".vwtr");
        ASSERT_TRUE(gpu::CacheFile::write(f, kilobyte));
        // Must follow the write, which sets the time to now. The file's time stands for its last
        // use, so 1.vwtr is the newest and 4.vwtr the oldest.
        std::filesystem::last_write_time(f, now - std::chrono::hours(i));
    }
    const auto left = folder / "5.vwtr.tmp77.0";
    ASSERT_TRUE(gpu::CacheFile::write(left, kilobyte));
    // Old enough to count as abandoned rather than as a write still under way.
    std::filesystem::last_write_time(left, now - std::chrono::hours(2));
    TerrainCache::trim(2500);
    // Files 3 and 4 go for the budget, and the leftover goes as a temporary file although it is no
    // older than 2.vwtr, which stays.
    EXPECT_EQ(cache.files("terrain"), (std::vector<std::filesystem::path> {folder / "1.vwtr", folder / "2.vwtr"}));
}

} // namespace terrain_cache_test
