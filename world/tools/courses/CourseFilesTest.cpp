// The world files our course authoring tool draws for the shipped courses and the test course:
// each loads through the course readers with the content a course needs (land cover of every
// kind, villages with houses, barns and sheds, streets of every kind with a roundabout and its
// islands, trees of every kind, crop fields in rows, enclosures, places the route crosses), the
// land is plausible (the ground meets the road, forest stands on the steeper ground, houses stand
// in villages), the test routes have their hairpin and shared stretch, and the tool writes the
// same bytes every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "core/base/Look.h"
#include "core/base/Math.h"
#include "course/CourseData.h"
#include "course/CourseFile.h"
#include "route/Route.h"
#include "signs/VillageSigns.h"
#include "terrain/BuildParts.h"
#include "terrain/CoverTint.h"

namespace {

namespace fs = std::filesystem;
using vw::scenery::Point;

fs::path filesDir() {
    const char *dir = std::getenv("VW_COURSE_FILES_DIR");
    return dir ? fs::path(dir) : fs::path();
}

std::vector<uint8_t> readFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The points of a route file: "loop" and per point "lat", "lon", "ele" in that order.
vw::route::RouteInput readRoute(const fs::path &path) {
    const std::vector<uint8_t> bytes = readFile(path);
    const std::string text(bytes.begin(), bytes.end());
    vw::route::RouteInput in;
    in.isLoop = text.find("\"loop\":true") != std::string::npos;
    for (size_t at = text.find("\"lat\":"); at != std::string::npos; at = text.find("\"lat\":", at + 1)) {
        vw::route::RoutePoint p;
        if (std::sscanf(text.c_str() + at, "\"lat\":%lf,\"lon\":%lf,\"ele\":%lf", &p.lat, &p.lon, &p.ele) == 3)
            in.points.push_back(p);
    }
    return in;
}

struct Loaded {
    std::shared_ptr<const vw::course::CourseData> data;
    std::string error;
};

Loaded load(const std::string &id, bool withSkyline) {
    const fs::path dir = filesDir();
    const auto scenery = readFile(dir / (id + ".scenery"));
    const auto farField = readFile(dir / (id + ".farfield"));
    const auto places = readFile(dir / (id + ".places"));
    std::vector<uint8_t> skyline;
    if (withSkyline) skyline = readFile(fs::path(VW_COURSE_ROUTES_DIR) / ".." / "Courses" / (id + ".skyline"));
    auto read = vw::course::read(scenery.data(), scenery.size(), farField.data(), farField.size(),
                                 skyline.empty() ? nullptr : skyline.data(), skyline.size(), places.data(), places.size());
    if (auto *e = std::get_if<std::string>(&read)) return {nullptr, *e};
    return {std::get<std::shared_ptr<const vw::course::CourseData>>(read), {}};
}

bool inside(const vw::scenery::Points &poly, float x, float z) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto &a = poly[i], &b = poly[j];
        if ((z < a[1]) != (z < b[1]) && x < a[0] + (z - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) in = !in;
    }
    return in;
}

// The route's points in the scenery's frame, through the placement the world uses.
std::vector<Point> routeInScenery(const vw::route::RouteInput &route, const vw::scenery::Scenery &placed) {
    std::vector<Point> out;
    const auto &p0 = route.points.front();
    for (const auto &p : route.points) {
        const auto m = vw::localMetres(p.lat, p.lon, p0.lat, p0.lon);
        out.push_back({float(m[0]) - placed.offset()[0], float(m[1]) - placed.offset()[1]});
    }
    return out;
}

// The stored height and cover of the cell under a scenery-local point.
std::optional<std::pair<float, uint8_t>> cellAt(const vw::scenery::SceneryData &s, float x, float z) {
    const auto slot = s.slot(int64_t(std::floor((x - s.origin[0]) / s.cell)), int64_t(std::floor((z - s.origin[1]) / s.cell)));
    if (!slot || s.heights[*slot] == vw::scenery::kNoHeight) return std::nullopt;
    return std::pair<float, uint8_t> {s.base + s.step * s.heights[*slot], s.cover[*slot]};
}

struct CourseCase {
    const char *id;
    bool shipped;
    std::vector<const char *> placeNames; // names of the places the route must cross
};

const std::vector<CourseCase> kCourses = {
    {"ostrel-crit-drovna", true, {"Drovna"}},
    {"ec-slovenia-2026-mozjanca", true, {"Možjanca", "Spodnje Pristavje pri Gornji Vasi nad Kokro in Dolenja Ravan", "Tupaliče"}},
    {"mount-lemmon", true, {"Catalina Foothills", "Summerhaven"}},
    {"vw-test-course", false, {"Vas pod Klancem", "Zgornja Šentviška Gora"}},
};

class CourseFiles : public ::testing::TestWithParam<CourseCase> {};

TEST_P(CourseFiles, LoadThroughTheReadersWithEverythingACourseNeeds) {
    const CourseCase &c = GetParam();
    ASSERT_FALSE(filesDir().empty()) << "VW_COURSE_FILES_DIR is not set";
    const Loaded loaded = load(c.id, c.shipped);
    ASSERT_TRUE(loaded.data) << c.id << ": " << loaded.error;
    const vw::course::CourseData &data = *loaded.data;
    ASSERT_TRUE(data.scenery && data.farField);
    EXPECT_EQ(data.hasSkyline, c.shipped);
    const vw::scenery::SceneryData &s = *data.scenery;

    // The scenery is of the newest version, its ground stored as residuals.
    const auto raw = readFile(filesDir() / (std::string(c.id) + ".scenery"));
    auto plain = vw::course_file::unpack(raw.data(), raw.size());
    ASSERT_TRUE(std::holds_alternative<vw::course_file::Plain>(plain));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(std::get<vw::course_file::Plain>(plain).data()), 8), "VWSCEN05");
    EXPECT_TRUE(vw::course_file::isXz(raw.data(), raw.size()));
    // Its streets are meshes and the sun shadows are baked into its painted ground.
    EXPECT_EQ(s.streetMode, 1);
    EXPECT_EQ(s.shadows, 1);
    EXPECT_FALSE(s.groundImage);

    // Land cover: meadow, crops, maize and forest.
    std::map<int, size_t> cover;
    for (uint64_t i = 0; i < s.cover.size(); ++i) cover[s.cover[i]]++;
    size_t meadow = cover[0] + cover[1] + cover[2] + cover[6] + cover[7], crops = 0;
    for (int k : {3, 4, 14, 15, 16, 17}) crops += cover[k];
    EXPECT_GT(meadow, 0u);
    EXPECT_GT(crops, 0u);
    EXPECT_GT(cover[13], 0u) << "maize";
    EXPECT_GT(cover[8], 0u) << "forest";

    // Buildings of each kind, wings of each kind.
    std::set<int> buildingKinds, wingKinds;
    size_t withWings = 0, withWall = 0;
    for (const auto &b : s.buildings) {
        buildingKinds.insert(b.kind);
        withWings += !b.wings.empty();
        withWall += b.wallColour.has_value();
        for (const auto &w : b.wings) wingKinds.insert(w.kind);
        EXPECT_GE(b.footprint.size(), 3u);
    }
    EXPECT_EQ(buildingKinds, (std::set<int> {0, 1, 2}));
    EXPECT_EQ(wingKinds, (std::set<int> {0, 1, 2}));
    EXPECT_GT(withWings, 0u);
    EXPECT_GT(withWall, 0u);

    // Streets of each kind, the roundabout's ring pieces and the islands at its mouths.
    std::set<int> streetKinds;
    size_t ringPieces = 0;
    for (const auto &st : s.streets) {
        if (st.ring) ++ringPieces;
        else streetKinds.insert(st.kind);
    }
    EXPECT_EQ(streetKinds, (std::set<int> {0, 1, 2}));
    EXPECT_GT(ringPieces, 0u);
    EXPECT_GE(s.lines.size(), 3u) << "islands at the roundabout's mouths";

    // Trees of every kind; fields with their rows along an edge; enclosures.
    std::set<int> treeKinds;
    for (const auto &t : s.trees) treeKinds.insert(t.kind);
    EXPECT_EQ(treeKinds, (std::set<int> {0, 1, 2}));
    ASSERT_FALSE(s.fields.empty());
    std::set<int> fieldClasses;
    for (const auto &f : s.fields) {
        fieldClasses.insert(f.coverClass);
        const float ex = f.points[1][0] - f.points[0][0], ez = f.points[1][1] - f.points[0][1];
        const float edge = std::atan2(ez, ex);
        const float turn = std::remainder(f.rowAngle - edge, 1.5707964f);
        EXPECT_NEAR(turn, 0.0f, 1e-3f) << "rows run along or across the parcel";
    }
    EXPECT_TRUE(fieldClasses.count(13)) << "a maize field";
    EXPECT_FALSE(s.enclosures.empty());

    // The roundabout is found where the route runs.
    const vw::route::RouteInput r = readRoute((c.shipped ? fs::path(VW_COURSE_ROUTES_DIR) : filesDir()) / (std::string(c.id) + ".json"));
    ASSERT_GE(r.points.size(), 2u);
    const vw::scenery::Scenery placed(s, r.points[0].lat, r.points[0].lon);
    const std::vector<Point> line = routeInScenery(r, placed);
    const auto rings = placed.rings();
    ASSERT_FALSE(rings.empty());
    for (const auto &ring : rings) {
        EXPECT_NEAR(ring.radius, 13.0f, 0.5f);
        float nearest = 1e30f;
        for (const Point &p : line)
            nearest = std::min(nearest, std::hypot(p[0] - (ring.centre[0] - placed.offset()[0]), p[1] - (ring.centre[1] - placed.offset()[1])));
        EXPECT_LT(nearest, 2.0f);
    }

    // The ground meets the road: the raster under each route point is within a few metres of it.
    size_t near = 0, checked = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto g = placed.ground(line[i][0] + placed.offset()[0], line[i][1] + placed.offset()[1]);
        ASSERT_TRUE(g) << "no ground under route point " << i;
        ++checked;
        near += std::fabs(*g - float(r.points[i].ele)) < 3.0f;
    }
    EXPECT_GT(near, checked * 95 / 100);

    // Forest stands on steeper ground than the fields.
    auto slopeAt = [&](float x, float z) -> std::optional<float> {
        const auto a = cellAt(s, x - s.cell, z), b = cellAt(s, x + s.cell, z), u = cellAt(s, x, z - s.cell), d = cellAt(s, x, z + s.cell);
        if (!a || !b || !u || !d) return std::nullopt;
        return std::hypot(b->first - a->first, d->first - u->first) / (2 * s.cell);
    };
    double forestSlope = 0, fieldSlope = 0;
    size_t forestCells = 0, fieldCells = 0;
    for (uint32_t row = 0; row < s.rows; row += 2)
        for (uint32_t col = 0; col < s.columns; col += 2) {
            const float x = s.origin[0] + (col + 0.5f) * s.cell, z = s.origin[1] + (row + 0.5f) * s.cell;
            const auto here = cellAt(s, x, z);
            if (!here) continue;
            const bool forest = here->second == 8, field = here->second == 13 || (here->second >= 3 && here->second <= 5) || here->second >= 14;
            if (!forest && !field) continue;
            const auto slope = slopeAt(x, z);
            if (!slope) continue;
            (forest ? forestSlope : fieldSlope) += *slope;
            ++(forest ? forestCells : fieldCells);
        }
    ASSERT_GT(forestCells, 0u);
    ASSERT_GT(fieldCells, 0u);
    EXPECT_GT(forestSlope / forestCells, fieldSlope / fieldCells);

    // Places: every named place is crossed by the route, and houses stand in the places.
    std::map<std::string, const vw::scenery::Place *> byName;
    for (const auto &p : s.places) byName[p.name] = &p;
    for (const char *name : c.placeNames) {
        ASSERT_TRUE(byName.count(name)) << name;
        const auto &outline = byName[name]->outline;
        EXPECT_TRUE(std::any_of(line.begin(), line.end(), [&](const Point &p) { return inside(outline, p[0], p[1]); }))
            << "the route does not cross " << name;
    }
    size_t inPlaces = 0;
    for (const auto &b : s.buildings)
        inPlaces += std::any_of(s.places.begin(), s.places.end(), [&](const auto &p) { return inside(p.outline, b.centre[0], b.centre[1]); });
    EXPECT_GT(inPlaces, s.buildings.size() * 9 / 10);

    // The far field: its heights near the course's, forest in its cover, blocks and roads.
    const vw::farfield::FarFieldData &f = *data.farField;
    const vw::farfield::FarField farPlaced(f, r.points[0].lat, r.points[0].lon);
    EXPECT_NEAR(farPlaced.ground(0, 0), r.points[0].ele, 15.0);
    EXPECT_TRUE(std::count(f.cover.begin(), f.cover.end(), uint8_t(8)) > 0);
    EXPECT_FALSE(f.blocks.empty());
    EXPECT_GE(f.roads.size(), 2u);
}

TEST_P(CourseFiles, AreSmall) {
    const CourseCase &c = GetParam();
    for (const char *ext : {".scenery", ".farfield", ".places"}) {
        const fs::path path = filesDir() / (std::string(c.id) + ext);
        ASSERT_TRUE(fs::exists(path)) << path;
        EXPECT_LT(fs::file_size(path), 1u << 20) << path;
    }
}

// Each place the route crosses gets its name on a village sign plate somewhere along the way
// (entering it, or leaving it for a rider going the other way where the route starts inside).
TEST_P(CourseFiles, PlanAVillageSignForEveryPlaceTheRouteCrosses) {
    const CourseCase &c = GetParam();
    const Loaded loaded = load(c.id, false);
    ASSERT_TRUE(loaded.data) << loaded.error;
    const auto input = readRoute((c.shipped ? fs::path(VW_COURSE_ROUTES_DIR) : filesDir()) / (std::string(c.id) + ".json"));
    ASSERT_FALSE(input.points.empty());
    const vw::scenery::Scenery placed(*loaded.data->scenery, input.points[0].lat, input.points[0].lon);
    std::vector<vw::route::Ring> rings;
    for (const auto &ring : placed.rings()) rings.push_back({ring.centre[0], ring.centre[1], ring.radius});
    auto prepared = vw::route::Route::prepareRound(input, rings);
    ASSERT_TRUE(std::holds_alternative<vw::route::Route>(prepared));
    namespace signs = vw::terrain::village_signs;
    const std::vector<signs::Post> posts =
        signs::plan(std::get<vw::route::Route>(prepared), placed.data(), {placed.offset()[0], placed.offset()[1]});
    std::set<std::string> named;
    for (const signs::Post &p : posts)
        for (const signs::SignEntry &e : p.signs)
            if (e.kind == signs::SignKind::placeName) named.insert(e.text);
    for (const char *name : c.placeNames) EXPECT_TRUE(named.count(name)) << name;
}

// Whether (x, z) lies within `poly` or within `slack` of its edges.
bool within(const vw::scenery::Points &poly, float x, float z, float slack) {
    bool inside = false;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const auto &a = poly[i], &b = poly[(i + 1) % n];
        if ((a[1] > z) != (b[1] > z) && x < a[0] + (z - a[1]) / (b[1] - a[1]) * (b[0] - a[0])) inside = !inside;
        const float ex = b[0] - a[0], ez = b[1] - a[1], len2 = ex * ex + ez * ez;
        const float t = len2 > 0 ? std::clamp(((x - a[0]) * ex + (z - a[1]) * ez) / len2, 0.0f, 1.0f) : 0.0f;
        if (std::hypot(a[0] + t * ex - x, a[1] + t * ez - z) <= slack) return true;
    }
    return inside;
}

// A house's wings are its blocks, each roofed on walls of its own: they stand within the house's
// footprint (no roof beside the walls, over the garden), and the house's own block, the largest,
// leads them, so the walls under it are roofed too and its roof carries the fittings.
TEST_P(CourseFiles, HouseWingsStandOnTheHousesOwnWalls) {
    const CourseCase &c = GetParam();
    ASSERT_FALSE(filesDir().empty()) << "VW_COURSE_FILES_DIR is not set";
    const Loaded loaded = load(c.id, c.shipped);
    ASSERT_TRUE(loaded.data) << c.id << ": " << loaded.error;
    size_t winged = 0;
    for (const auto &b : loaded.data->scenery->buildings) {
        if (b.wings.empty()) continue;
        ++winged;
        const auto &main = b.wings.front().shape;
        EXPECT_NEAR(main[0], b.centre[0], 0.01f);
        EXPECT_NEAR(main[1], b.centre[1], 0.01f);
        EXPECT_NEAR(main[2], b.halfLength, 0.01f);
        EXPECT_NEAR(main[3], b.halfWidth, 0.01f);
        for (const auto &w : b.wings) {
            EXPECT_LE(w.shape[2] * w.shape[3], main[2] * main[3]) << "the house's block is the largest";
            const float ca = std::cos(w.shape[4]), sa = std::sin(w.shape[4]);
            for (const auto &[u, v] : {std::pair {1, 1}, std::pair {-1, 1}, std::pair {-1, -1}, std::pair {1, -1}}) {
                const float x = w.shape[0] + u * w.shape[2] * ca - v * w.shape[3] * sa;
                const float z = w.shape[1] + u * w.shape[2] * sa + v * w.shape[3] * ca;
                EXPECT_TRUE(within(b.footprint, x, z, 0.05f)) << "a wing's corner at " << x << ", " << z << " lies outside the walls";
            }
        }
    }
    if (c.shipped) EXPECT_GT(winged, 0u);
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseFiles, ::testing::ValuesIn(kCourses),
                         [](const auto &info) {
                             std::string n = info.param.id;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

TEST(CourseFilesSet, StaysWellUnderFiveMegabytes) {
    uintmax_t total = 0;
    for (const auto &entry : fs::directory_iterator(filesDir())) total += entry.file_size();
    EXPECT_LT(total, 5u << 20);
}

TEST(CourseFilesSet, KeepsTheNamesBytesIntact) {
    const Loaded loaded = load("ec-slovenia-2026-mozjanca", false);
    ASSERT_TRUE(loaded.data) << loaded.error;
    std::set<std::string> names;
    size_t longest = 0;
    for (const auto &p : loaded.data->scenery->places) {
        names.insert(p.name);
        longest = std::max(longest, p.name.size());
    }
    EXPECT_TRUE(names.count("Mo\xC5\xBEjanca")); // z with caron, two bytes of UTF-8
    EXPECT_GE(longest, 50u);
}

// Two points of a route count as the same place within 1 m, and as a hairpin's two legs within
// 45 m at heights 5 m or more apart, each time at least 150 m apart along the route.
struct Features {
    bool shared = false, hairpin = false;
};

Features featuresOf(const vw::route::RouteInput &route) {
    Features f;
    std::vector<std::array<double, 2>> xz;
    std::vector<double> along {0};
    for (const auto &p : route.points) {
        xz.push_back(vw::localMetres(p.lat, p.lon, route.points[0].lat, route.points[0].lon));
        if (xz.size() > 1) along.push_back(along.back() + std::hypot(xz.back()[0] - xz[xz.size() - 2][0], xz.back()[1] - xz[xz.size() - 2][1]));
    }
    for (size_t i = 0; i < xz.size(); ++i)
        for (size_t j = i + 1; j < xz.size(); ++j) {
            if (along[j] - along[i] < 150) continue;
            const double d = std::hypot(xz[i][0] - xz[j][0], xz[i][1] - xz[j][1]);
            const double dy = std::fabs(route.points[i].ele - route.points[j].ele);
            if (d < 1.0 && dy < 0.5) f.shared = true;
            if (d < 45.0 && dy >= 5.0) f.hairpin = true;
        }
    return f;
}

TEST(TestRoutes, HaveAHairpinAndASharedStretch) {
    const auto course = readRoute(filesDir() / "vw-test-course.json");
    const auto switchback = readRoute(filesDir() / "vw-test-switchback.json");
    ASSERT_GT(course.points.size(), 100u);
    ASSERT_GT(switchback.points.size(), 100u);
    const Features c = featuresOf(course), s = featuresOf(switchback);
    EXPECT_TRUE(c.shared);
    EXPECT_TRUE(c.hairpin);
    EXPECT_FALSE(s.shared);
    EXPECT_TRUE(s.hairpin);
}

// The test course with its scenery: the build takes the scenery path, finds the hairpin, and gives
// the same ground on one worker and on eight.
TEST(TestRoutes, BuildTheTestCourseWithItsSceneryTheSameOnAnyWorkerCount) {
    const Loaded loaded = load("vw-test-course", false);
    ASSERT_TRUE(loaded.data) << loaded.error;
    const auto input = readRoute(filesDir() / "vw-test-course.json");
    const vw::scenery::Scenery placed(*loaded.data->scenery, input.points[0].lat, input.points[0].lon);
    std::vector<vw::route::Ring> rings;
    for (const auto &ring : placed.rings()) rings.push_back({ring.centre[0], ring.centre[1], ring.radius});
    ASSERT_FALSE(rings.empty());
    auto prepared = vw::route::Route::prepareRound(input, rings);
    ASSERT_TRUE(std::holds_alternative<vw::route::Route>(prepared));
    const vw::route::Route &route = std::get<vw::route::Route>(prepared);
    vw::terrain::Params params;
    params.look = vw::look::Look::builtIn(false);
    params.scenery = &placed;
    const vw::terrain::Parts one = vw::terrain::buildParts(route, params, nullptr, 1);
    const vw::terrain::Parts eight = vw::terrain::buildParts(route, params, nullptr, 8);
    EXPECT_GT(one.hairpinCount, 0u);
    ASSERT_FALSE(one.vertices.empty());
    ASSERT_EQ(one.vertices.size(), eight.vertices.size());
    EXPECT_EQ(std::memcmp(one.vertices.data(), eight.vertices.data(), one.vertices.size() * sizeof one.vertices[0]), 0);
    EXPECT_EQ(one.hairpinCount, eight.hairpinCount);
    // Its ground is painted with the sun shadows baked in, the same bytes on any worker count.
    ASSERT_TRUE(one.coverMap && eight.coverMap);
    EXPECT_EQ(one.coverMap->cells, eight.coverMap->cells);
    EXPECT_TRUE(one.coverMap->pages == eight.coverMap->pages);
    EXPECT_EQ(one.heightField.realGround, 1);
    // Around each house, in a band 0.5 to 3.5 m beyond its corners, the ground on the side away
    // from the sun is darker than on the side towards it (the sun stands at 45°, so a 5 m eave
    // throws 5 m of shadow).
    const float az = params.look.num(vw::look::Key::sun_azimuth_deg) * 0.017453292f;
    const float awayX = -std::sin(az), awayZ = -std::cos(az);
    double away = 0, towards = 0;
    size_t houses = 0;
    for (const auto &b : loaded.data->scenery->buildings) {
        const float cx = b.centre[0] + placed.offset()[0], cz = b.centre[1] + placed.offset()[1];
        const float reach = std::hypot(b.halfLength, b.halfWidth);
        bool seen = false;
        for (float dz = -reach - 4; dz <= reach + 4; dz += 0.5f)
            for (float dx = -reach - 4; dx <= reach + 4; dx += 0.5f) {
                const float d = std::hypot(dx, dz);
                if (d < reach + 0.5f || d > reach + 3.5f) continue;
                const auto texel = vw::terrain::ground_map::texelUnder(*one.coverMap, cx + dx, cz + dz);
                if (!texel) continue;
                seen = true;
                const double dark = 255 - (one.coverMap->pages[*texel] >> 24);
                const float along = (dx * awayX + dz * awayZ) / d;
                if (along > 0.5f) away += dark;
                if (along < -0.5f) towards += dark;
            }
        houses += seen;
    }
    EXPECT_GT(houses, 10u);
    EXPECT_GT(away, 3 * towards + 1000) << "away from the sun " << away << ", towards it " << towards;
    // Its villages' name signs stand in the furniture's first section (source kind 9).
    const auto first = std::find_if(one.sources.begin(), one.sources.end(), [](const auto &s) { return s.kind == 9; });
    ASSERT_NE(first, one.sources.end());
    ASSERT_NE(first + 1, one.sources.end());
    EXPECT_GT((first + 1)->firstVertex, first->firstVertex) << "no village sign was placed";
}

// The tool draws the same bytes on every run: twice into folders of our own, and as the build did.
TEST(CourseTool, WritesTheSameBytesEveryRun) {
    const fs::path scratch = fs::temp_directory_path() / ("vw-course-tool-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    const std::string route = std::string(VW_COURSE_ROUTES_DIR) + "/ostrel-crit-drovna.json";
    for (const char *run : {"a", "b"}) {
        const std::string command = std::string("'") + VW_PYTHON + "' '" + VW_COURSE_TOOL + "' --out '" + (scratch / run).string() +
                                    "' --test-routes '" + route + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    size_t compared = 0;
    for (const auto &entry : fs::directory_iterator(scratch / "a")) {
        const auto name = entry.path().filename();
        const auto a = readFile(entry.path());
        EXPECT_EQ(a, readFile(scratch / "b" / name)) << name;
        EXPECT_EQ(a, readFile(filesDir() / name)) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 8u); // two test routes, three files each of two courses
    fs::remove_all(scratch);
}

} // namespace
