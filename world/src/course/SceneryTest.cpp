/*
 * Builds scenery files byte by byte, runs them through the reader and checks what comes out: the
 * filled record for a good file, the display text of the error for a damaged one. Fields are
 * appended in the order the reader takes them, so a damaged case is made by stopping early,
 * cutting bytes off or writing one bad value, and the label tells how far reading got. The
 * in-between fill and the residual decoding are also called directly on small arrays with
 * hand-worked results. The last test places a record in the world and asks it for ground heights.
 * Each test builds its own data, except one that reads a stored fuzz input from disk.
 */
#include "course/Scenery.h"
#include "course/SceneryStreets.h"

#include "course/tests/SceneryBytes.h"

using namespace vw::scenery;

namespace {

TEST(SceneryFile, ReadsEveryVersionAndEndsAfterTheTrees) {
    for (int v = 1; v <= 5; ++v) {
        SCOPED_TRACE(v);
        // withLists ends the file right after the building and tree counts. A file may stop there,
        // so the lists that would follow read as empty and not as truncated.
        const SceneryData d = read(withLists(plainFile(v)));
        EXPECT_EQ(d.metadata, "ours");
        EXPECT_EQ(d.anchor[0], 46.0);
        ASSERT_EQ(d.heights.size(), 4u);
        // Residuals in versions 3 and 4: a 10 followed by zeros sums to 10 everywhere.
        for (int16_t h : d.heights) EXPECT_EQ(h, 10);
        EXPECT_EQ(d.cover, std::vector<Cover>(4, 3));
        EXPECT_TRUE(d.streets.empty());
        EXPECT_TRUE(d.fields.empty());
        EXPECT_TRUE(d.enclosures.empty());
        // Cells lie row by row within a tile: row 1 × 2 cells + column 1 = 3, the last of the four
        // slots.
        EXPECT_EQ(d.slot(1, 1), 3u);
        // Files before version 5 say nothing of the ground's colouring: streets as meshes, no
        // shadows, no image of their own.
        EXPECT_EQ(d.streetMode, 1);
        EXPECT_EQ(d.shadows, 0);
        EXPECT_FALSE(d.groundImage);
    }
}

// An image block of w × h texels at (x, z) of `texel` metres, `bytes` of RGBA behind it.
SceneryBytes imageGround(uint8_t mode, uint8_t shadows, uint32_t w, uint32_t h, float x, float z, float texel, size_t bytes) {
    // The texel bytes are counted by `bytes` and not by w × h, so a case can claim more texels
    // than it brings. The fixed part is 24 bytes: 4 for mode, shadows and a 16-bit word, 8 for the
    // size, 12 for origin and texel.
    SceneryBytes g;
    g.put(mode).put(shadows).put(uint16_t(0)).put(w).put(h).put(x).put(z).put(texel);
    // For the 24 bytes of a 3 × 2 image this runs 1, 8, 15 … 162 without a repeat, so a shifted,
    // swapped or skipped byte shows up in the comparison.
    for (size_t i = 0; i < bytes; ++i) g.put(uint8_t(i * 7 + 1));
    return g;
}

// What version 5 says of the ground, and that the raster after it reads as before.
TEST(SceneryFile, VersionFiveCarriesTheGroundsColouring) {
    struct Case {
        const char *what;
        SceneryBytes ground;
        uint8_t mode, shadows;
        uint32_t width, height; // 0 × 0: no image
    };
    const Case cases[] = {
        {"meshed streets, baked shadows", plainGround(1, 1), 1, 1, 0, 0},
        {"painted streets, no shadows", plainGround(2, 0), 2, 0, 0, 0},
        {"no streets drawn", plainGround(0, 0), 0, 0, 0, 0},
        {"an image of 3 × 2", imageGround(2, 1, 3, 2, -4, 6, 0.5f, 24), 2, 1, 3, 2},
        {"a one-texel image", imageGround(1, 0, 1, 1, 0, 0, 2, 4), 1, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SceneryData d = read(withLists(plainFile(5, 2, 10, c.ground)));
        EXPECT_EQ(d.streetMode, c.mode);
        EXPECT_EQ(d.shadows, c.shadows);
        for (int16_t h : d.heights) EXPECT_EQ(h, 10);
        EXPECT_EQ(d.cover, std::vector<Cover>(4, 3));
        ASSERT_EQ(bool(d.groundImage), c.width > 0);
        if (!d.groundImage) continue;
        const SceneryData::GroundImage &image = *d.groundImage;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // The size is asserted before the loop because the loop is bounded by the image itself: an
        // empty image would otherwise pass with nothing compared. For 3 × 2 texels it is 4 × 3 × 2
        // = 24.
        ASSERT_EQ(image.rgba.size(), 4u * c.width * c.height);
        for (size_t i = 0; i < image.rgba.size(); ++i) EXPECT_EQ(image.rgba[i], uint8_t(i * 7 + 1)) << i;
    }
    // Origin and texel size have no column in the table above, so the image case is read once more
    // for them.
    const SceneryData d = read(withLists(plainFile(5, 2, 10, imageGround(2, 1, 3, 2, -4, 6, 0.5f, 24))));
    ASSERT_TRUE(d.groundImage);
    EXPECT_EQ(d.groundImage->origin, (Point {-4, 6}));
    EXPECT_EQ(d.groundImage->texel, 0.5f);
}

// A damaged ground block fails with its label before anything is sized from it: an image larger
// than its bytes, or than any course's ground cover, is refused, never allocated.
TEST(SceneryFile, ADamagedGroundBlockIsRefused) {
    const float nan = 0.0f / 0.0f;
    struct Case {
        const char *what, *label;
        SceneryBytes file;
    };
    // Takes its file by value, so a case is shortened without touching the one it came from.
    // `keep` counts from the start of the file.
    auto cut = [](SceneryBytes f, size_t keep) {
        f.b.resize(keep);
        return f;
    };
    // Where the ground block starts: the whole file less the block, the four 2-byte heights and
    // the four cover bytes behind it. A larger block does not move its own start, so the offset
    // serves the image cases too. There + 6 stops two bytes into the width, + 24 + 23 one byte
    // short of the 24 a 3 × 2 image needs, and + 28 + 2 two bytes into the heights after a
    // one-texel image.
    const size_t groundAt = plainFile(5).b.size() - plainGround().b.size() - 4 * 2 - 4;
    const Case cases[] = {
        {"street mode 3", "street mode", withLists(plainFile(5, 2, 10, plainGround(3, 0)))},
        {"ends before the street mode", "street mode", cut(plainFile(5), groundAt + 2)},
        {"ends in the image size", "ground image", cut(plainFile(5), groundAt + 6)},
        {"an image 0 texels wide", "ground image", withLists(plainFile(5, 2, 10, imageGround(1, 1, 0, 5, 0, 0, 1, 0)))},
        {"an image 0 texels high", "ground image", withLists(plainFile(5, 2, 10, imageGround(1, 1, 5, 0, 0, 0, 1, 0)))},
        {"65536² texels and no bytes", "ground image", withLists(plainFile(5, 2, 10, imageGround(1, 1, 65536, 65536, 0, 0, 1, 0)))},
        {"4096² texels and no bytes", "ground image", withLists(plainFile(5, 2, 10, imageGround(1, 1, 4096, 4096, 0, 0, 1, 0)))},
        {"one texel's bytes short", "ground image", cut(plainFile(5, 2, 10, imageGround(1, 1, 3, 2, 0, 0, 1, 24)), groundAt + 24 + 23)},
        {"texel of 0 m", "ground image", withLists(plainFile(5, 2, 10, imageGround(1, 1, 1, 1, 0, 0, 0, 4)))},
        {"texel of NaN", "ground image", withLists(plainFile(5, 2, 10, imageGround(1, 1, 1, 1, 0, 0, nan, 4)))},
        {"origin far off", "ground image", withLists(plainFile(5, 2, 10, imageGround(1, 1, 1, 1, 3e5f, 0, 1, 4)))},
        {"an image 2000 km across", "ground image", withLists(plainFile(5, 2, 10, imageGround(1, 1, 2, 1, 0, 0, 1e6f, 8)))},
        {"the raster missing after the image", "ground", cut(plainFile(5, 2, 10, imageGround(1, 1, 1, 1, 0, 0, 1, 4)), groundAt + 28 + 2)},
    };
    // Many cases share a label, so `what` is printed to tell which of them failed.
    for (const Case &c : cases) EXPECT_EQ(sceneryOutcome(c.file), std::string("malformed scenery file: ") + c.label) << c.what;
}

TEST(SceneryFile, RefusesWhatIsNoSceneryFile) {
    // A full eight-character magic with a version the reader does not know counts as another kind
    // of file, not as a damaged scenery.
    SceneryBytes six;
    six.text("VWSCEN06").put(uint32_t(0));
    EXPECT_EQ(sceneryOutcome(six), "not a scenery file");
    // One byte short of the magic, so there is no version digit to judge; this too is "not a
    // scenery file" rather than malformed.
    SceneryBytes seven;
    seven.text("VWSCEN0");
    EXPECT_EQ(sceneryOutcome(seven), "not a scenery file");
}

// Each damage and the label it must give.
TEST(SceneryFile, DamageNamesWhatFailed) {
    struct Case {
        const char *label;
        SceneryBytes file;
    };
    std::vector<Case> cases;
    {
        // The length claims two million bytes of metadata and none follow.
        SceneryBytes f;
        f.text("VWSCEN02").put(uint32_t(2000000));
        cases.push_back({"metadata", f});
        // Here both claimed bytes are present, but they are not valid UTF-8: 0xC3 opens a two-byte
        // sequence and 0x28 cannot continue one. The content is refused, since a reader that
        // accepted it would fail later, on the missing anchor.
        SceneryBytes g;
        g.text("VWSCEN02").put(uint32_t(2)).put(uint8_t(0xC3)).put(uint8_t(0x28));
        cases.push_back({"metadata", g});
    }
    {
        // Both anchor values are there in full, so it is the infinite longitude that fails and not
        // a lack of bytes.
        SceneryBytes f;
        f.text("VWSCEN02").put(uint32_t(0)).put(46.0).put(1.0 / 0.0);
        cases.push_back({"anchor", f});
    }
    {
        // After the anchor come origin x and z, cell size, columns, rows and tile size. Here 3
        // columns in tiles of 2 leave one over.
        SceneryBytes f;
        f.text("VWSCEN02").put(uint32_t(0)).put(46.0).put(14.0).put(0.f).put(0.f).put(2.f).put(uint32_t(3)).put(uint32_t(2)).put(uint32_t(2));
        cases.push_back({"raster", f}); // columns not a multiple of the tile
    }
    {
        // A header asking for a million tiles of 1024² cells with no bytes behind it (half-metre
        // cells keep the raster within the span a course may have).
        SceneryBytes f;
        f.text("VWSCEN01").put(uint32_t(0)).put(46.0).put(14.0).put(0.f).put(0.f).put(0.5f);
        // 1024 × 1024 columns in tiles of 1024 make 1024 tiles each way, so the count of 1048576
        // matches the raster exactly. Only the missing bytes speak against it: at 2 MiB of heights
        // a tile it would ask for 2 TiB.
        f.put(uint32_t(1024 * 1024)).put(uint32_t(1024 * 1024)).put(uint32_t(1024)).put(0.f).put(1.f).put(uint32_t(1048576));
        cases.push_back({"tiles", f});
        SceneryBytes g = header(1, 2, 0);
        // The tile count is the header's last four bytes; it is taken off and written anew, one
        // above 1024 × 1024.
        g.b.resize(g.b.size() - 4);
        g.put(uint32_t(1048577));
        cases.push_back({"tiles", g});
    }
    {
        SceneryBytes f = header(1, 2, 0);
        f.b.resize(f.b.size() - 4);
        // One tile at tile column 2, row 0. Tile columns run from 0 to columns / T − 1, so 2 is
        // the first one outside.
        f.put(uint32_t(1)).put(uint32_t(2)).put(uint32_t(0)); // column == columns / T
        cases.push_back({"tile index", f});
    }
    {
        // From version 4 a tile's stride byte stands between the tile indices and the samples. A
        // stride of 3 does not divide a tile of 16, a stride of 0 never advances, and the bare
        // header ends before the byte; all three give the same label.
        SceneryBytes f = header(4, 16);
        f.put(uint8_t(3));
        cases.push_back({"strides", f});
        SceneryBytes g = header(4, 16);
        g.put(uint8_t(0));
        cases.push_back({"strides", g});
        cases.push_back({"strides", header(4, 16)});
    }
    {
        // A 1024² tile claims 2 MiB of samples and 1 MiB of cover: the bytes are not there.
        SceneryBytes f = header(1, 1024);
        cases.push_back({"ground", f});
        SceneryBytes g = header(1, 1024);
        // resize appends zeros, exactly the 1024 × 1024 × 2 bytes of the heights, so reading gets
        // past them and fails on the cover instead.
        g.b.resize(g.b.size() + 2 * 1024 * 1024);
        cases.push_back({"cover", g});
    }
    {
        SceneryBytes f = plainFile(2);
        // One above 4 × 1024 × 1024. The plural label means the count itself was refused; the
        // 4000000 below passes as a count and fails with the singular label at a record.
        f.put(uint32_t(4194305));
        cases.push_back({"buildings", f});
        SceneryBytes g = plainFile(2);
        g.put(uint32_t(4000000)); // a count the bytes cannot hold
        cases.push_back({"building", g});
        SceneryBytes h = plainFile(2);
        h.put(uint32_t(1));
        // A building starts with eight bytes and eight reals, 40 bytes in all. With these filled
        // in, reading reaches the footprint's point count, and the 5000 points it claims are not
        // there.
        for (int i = 0; i < 8; ++i) h.put(uint8_t(0));
        for (int i = 0; i < 8; ++i) h.put(0.f);
        h.put(uint32_t(5000));
        cases.push_back({"footprint", h});
        SceneryBytes w = plainFile(2);
        w.put(uint32_t(1));
        for (int i = 0; i < 8; ++i) w.put(uint8_t(0));
        for (int i = 0; i < 8; ++i) w.put(0.f);
        // The three-point footprint is complete, so the wing count of 17 is the first thing that
        // can fail.
        w.points({{0, 0}, {1, 0}, {1, 1}}).put(uint32_t(17));
        cases.push_back({"wings", w});
        SceneryBytes nan = plainFile(2);
        nan.put(uint32_t(1));
        for (int i = 0; i < 8; ++i) nan.put(uint8_t(0));
        nan.put(0.f / 0.f);
        cases.push_back({"building", nan});
    }
    {
        SceneryBytes f = plainFile(2);
        // No buildings, then three trees of which not one byte follows: the count passes and the
        // first record fails.
        f.put(uint32_t(0)).put(uint32_t(3));
        cases.push_back({"tree", f});
        SceneryBytes s = withLists(plainFile(2));
        s.put(uint32_t(1)).put(uint32_t(0)).put(1.f).put(uint32_t(70000));
        cases.push_back({"street", s});
        SceneryBytes fl = withLists(plainFile(2));
        fl.put(uint32_t(0)).put(uint32_t(4194305));
        cases.push_back({"fields", fl});
        SceneryBytes wl = withLists(plainFile(2));
        // Streets, fields and enclosures are empty; of two wall colours only the first building
        // index is written, and its colour is missing.
        wl.put(uint32_t(0)).put(uint32_t(0)).put(uint32_t(0)).put(uint32_t(2)).put(uint32_t(0));
        cases.push_back({"wall", wl});
    }
    for (const auto &c : cases) EXPECT_EQ(sceneryOutcome(c.file), std::string("malformed scenery file: ") + c.label) << c.label;
}

// Course data no course can hold: each case fails at once with a clear label, whatever its
// numbers would cost a reader that trusted them.
TEST(SceneryFile, BadCourseDataIsRefusedAtOnce) {
    struct Case {
        const char *what, *label;
        SceneryBytes file;
    };
    const float inf = 1.0f / 0.0f, nan = 0.0f / 0.0f;
    std::vector<Case> cases;
    {
        SceneryBytes f = withLists(plainFile(2));
        // Leaves one of the tree count's four bytes.
        f.b.resize(f.b.size() - 3);
        cases.push_back({"truncated in the tree count", "trees", f});
        SceneryBytes g = withLists(plainFile(4));
        // Magic, metadata length and the four letters of "ours" take 8 + 4 + 4 = 16 bytes, so 20
        // stops halfway through the latitude.
        g.b.resize(20);
        cases.push_back({"truncated in the anchor", "anchor", g});
    }
    {
        SceneryBytes f;
        f.text("VWSCEN09").put(uint32_t(0));
        cases.push_back({"wrong magic", "", f});
        SceneryBytes g;
        g.text("VWPLAC01").put(uint32_t(0));
        cases.push_back({"another file's magic", "", g});
    }
    {
        // Four billion columns of 1 km: a raster no course spans.
        SceneryBytes f;
        f.text("VWSCEN02").put(uint32_t(0)).put(46.0).put(14.0).put(0.f).put(0.f).put(1000.f);
        // The columns are an even multiple of the tile size, so the divisibility rule holds and
        // only the span of 4e12 m is left to refuse.
        f.put(uint32_t(4000000000u)).put(uint32_t(2)).put(uint32_t(2)).put(0.f).put(1.f).put(uint32_t(0));
        cases.push_back({"absurd raster", "raster", f});
        SceneryBytes g;
        g.text("VWSCEN02").put(uint32_t(0)).put(46.0).put(14.0).put(-3e9f).put(0.f).put(2.f);
        g.put(uint32_t(2)).put(uint32_t(2)).put(uint32_t(2)).put(0.f).put(1.f).put(uint32_t(0));
        cases.push_back({"raster origin far off", "raster", g});
        SceneryBytes h;
        h.text("VWSCEN02").put(uint32_t(0)).put(46.0).put(14.0).put(0.f).put(0.f).put(inf);
        h.put(uint32_t(2)).put(uint32_t(2)).put(uint32_t(2)).put(0.f).put(1.f).put(uint32_t(0));
        cases.push_back({"infinite cell", "raster", h});
    }
    {
        SceneryBytes f = plainFile(2);
        // A NaN makes every ordered comparison false, so a test that only asks whether a position
        // is too far would let it through.
        f.put(uint32_t(0)).put(uint32_t(1)).put(nan).put(0.f).put(8.f).put(2.f).put(uint32_t(0));
        cases.push_back({"tree at NaN", "tree", f});
        SceneryBytes g = plainFile(2);
        g.put(uint32_t(0)).put(uint32_t(1)).put(-1.6e29f).put(0.f).put(8.f).put(2.f).put(uint32_t(0));
        cases.push_back({"tree far off", "tree", g});
        SceneryBytes b = plainFile(2);
        b.put(uint32_t(1));
        for (int i = 0; i < 8; ++i) b.put(uint8_t(0));
        // 200 km east, past the 100 km allowed around the raster. The rest of the record is
        // complete, so the centre alone causes the failure; the next case does the same with a
        // single footprint point.
        b.put(2e5f);
        for (int i = 0; i < 7; ++i) b.put(0.f);
        cases.push_back({"building centre far off", "building", b.points({{0, 0}, {1, 0}, {1, 1}}).put(uint32_t(0))});
        SceneryBytes fp = plainFile(2);
        fp.put(uint32_t(1));
        for (int i = 0; i < 8; ++i) fp.put(uint8_t(0));
        for (int i = 0; i < 8; ++i) fp.put(0.f);
        cases.push_back({"footprint far off", "footprint", fp.points({{0, 0}, {1, 0}, {1, -3e5f}})});
    }
    {
        cases.push_back({"negative street width", "street", street(withLists(plainFile(2)).put(uint32_t(1)), 0, 0, -6291456.f, {{0, 0}, {10, 0}})});
        cases.push_back({"NaN street width", "street", street(withLists(plainFile(2)).put(uint32_t(1)), 1, 1, nan, {{0, 0}, {10, 0}})});
        // Half a metre over the widest street allowed.
        cases.push_back({"street wider than 100 m", "street", street(withLists(plainFile(2)).put(uint32_t(1)), 0, 0, 100.5f, {{0, 0}, {10, 0}})});
        cases.push_back({"street of 1e30 m", "street", street(withLists(plainFile(2)).put(uint32_t(1)), 0, 0, 1e30f, {{0, 0}, {10, 0}})});
        cases.push_back({"street point far off", "street", street(withLists(plainFile(2)).put(uint32_t(1)), 0, 0, 4, {{-1.6e29f, 0}, {10, 0}})});
        // A width of 0 is allowed, so the point 400 km off is what fails: plain lines are held to
        // the same distance as streets, though they end up in a list of their own.
        cases.push_back({"island line far off", "street", street(withLists(plainFile(2)).put(uint32_t(1)), 0, 2, 0, {{0, 0}, {0, 4e5f}})});
        SceneryBytes fl = withLists(plainFile(2)).put(uint32_t(0)).put(uint32_t(1));
        fl.put(uint8_t(3)).put(uint8_t(0)).put(uint16_t(0)).put(inf).points({{0, 0}, {4, 0}, {4, 4}});
        cases.push_back({"infinite row angle", "field", fl});
        SceneryBytes fo = withLists(plainFile(2)).put(uint32_t(0)).put(uint32_t(1));
        fo.put(uint8_t(3)).put(uint8_t(0)).put(uint16_t(0)).put(0.f).points({{0, 0}, {4, 0}, {4e9f, 4}});
        cases.push_back({"field far off", "field", fo});
        SceneryBytes en = withLists(plainFile(2)).put(uint32_t(0)).put(uint32_t(0)).put(uint32_t(1));
        en.put(uint8_t(0)).put(uint8_t(0)).put(uint16_t(0)).put(1.f).points({{0, 0}, {-2e5f, 0}});
        cases.push_back({"enclosure far off", "enclosure", en});
    }
    for (const auto &c : cases) {
        // An empty label in the table stands for the other kind of error, whose text carries no
        // label.
        const std::string want = *c.label ? std::string("malformed scenery file: ") + c.label : "not a scenery file";
        EXPECT_EQ(sceneryOutcome(c.file), want) << c.what;
    }
}

// A fuzzed file of 436 bytes: a village street 6291456 m narrower than nothing, with one end at
// x = −1.6e29. The reader used to sweep its box of about 4e18 cells; now it refuses the street.
TEST(SceneryFile, TheFuzzedFarStreetIsRefused) {
    const char *root = std::getenv("VW_TESTDATA_DIR");
    // Must come before the path is built: making a std::string from a null pointer is undefined.
    ASSERT_TRUE(root) << "VW_TESTDATA_DIR names the test data";
    std::ifstream in(std::string(root) + "/../fuzz/world_scenery/far-point-negative-width", std::ios::binary);
    ASSERT_TRUE(in) << "the fuzzed file is missing";
    // The extra parentheses around the first iterator keep this a variable; without them it would
    // parse as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Pins the input to the very file meant, so that a replaced or cut one cannot pass by failing
    // for another reason.
    ASSERT_EQ(bytes.size(), 436u);
    auto r = SceneryData::fromBytes(bytes.data(), bytes.size());
    // Asserted first because std::get throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<SceneryError>(r));
    EXPECT_EQ(std::get<SceneryError>(r).display(), "malformed scenery file: street");
}

TEST(SceneryFile, StoresCoarseTilesAtTheirStrideAndFillsBetween) {
    // T = 16, stride 4: 4 × 4 samples at cells (0, 0), (0, 4) … (12, 12), as residuals.
    SceneryBytes f = header(4, 16);
    // Stride 4 in a tile of 16 leaves (16 / 4)² = 16 height samples. The cover is not thinned: all
    // 16 × 16 = 256 classes follow.
    f.put(uint8_t(4));
    for (int i = 0; i < 16; ++i) f.put(int16_t(i == 0 ? 40 : 0));
    for (int i = 0; i < 256; ++i) f.put(uint8_t(i == 0 ? 200 : 1));
    const SceneryData d = read(withLists(f));
    // The last samples sit at column and row 12, so cells 13 to 15 have no sample beyond them and
    // no neighbouring tile; they must come out as 40 as well.
    for (int16_t h : d.heights) EXPECT_EQ(h, 40);
    EXPECT_EQ(d.cover[0], 0); // a class above 17 reads as 0
    EXPECT_EQ(d.cover[1], 1);
}

TEST(SceneryFile, TheInBetweenFillWeighsTheCorners) {
    // One 4 × 4 tile of stride 2 beside a tile holding its right neighbours.
    const uint32_t T = 4;
    // Tile (0, 0) alone, its cells starting at slot 0. The strides passed below run parallel to
    // `list`, so the 2 belongs to this tile.
    std::map<std::pair<uint32_t, uint32_t>, uint64_t> tiles {{{0, 0}, 0}};
    std::vector<std::pair<uint32_t, uint32_t>> list {{0, 0}};
    std::vector<int16_t> h(16, kNoHeight);
    // The stored samples of stride 2 lie at columns and rows 0 and 2, which are slots 0, 2, 8 and
    // 10 in rows of 4; the other cells start without a height.
    h[0] = 0, h[2] = 10, h[8] = 20, h[10] = 30;
    file::fillBetween(h, tiles, list, {2}, T);
    // The middle of the four samples gets their mean, (0 + 10 + 20 + 30) / 4 = 15; on the top edge
    // only 0 and 10 count, giving 5.
    EXPECT_EQ(h[1 * T + 1], 15);
    EXPECT_EQ(h[0 * T + 1], 5);
    // No tile to the right: the last columns continue the column T − 2 flat.
    EXPECT_EQ(h[0 * T + 3], 10);
    std::vector<int16_t> g(16, kNoHeight);
    // The same tile with one corner missing. Its −32768 must not be blended in as if it were a
    // height.
    g[0] = kNoHeight, g[2] = 10, g[8] = 20, g[10] = 30;
    file::fillBetween(g, tiles, list, {2}, T);
    EXPECT_EQ(g[0 * T + 1], 10);
    // The three corners left, 10, 20 and 30, are not averaged to 20: the cell takes the 30 of the
    // corner opposite the hole.
    EXPECT_EQ(g[1 * T + 1], 30);
}

TEST(SceneryFile, UnpredictSumsRowsAndColumns) {
    // Each value becomes its residual plus left plus above minus the one diagonally above left.
    // The centre is 0 + 2 + 2 − 1 = 3, the last cell 0 + 4 + 4 − 3 = 5.
    std::vector<int16_t> v {1, 1, 1, 1, 0, 0, 1, 0, 0};
    file::unpredict(v.data(), 3);
    EXPECT_EQ(v, (std::vector<int16_t> {1, 2, 3, 2, 3, 4, 3, 4, 5}));
    std::vector<int16_t> wrap {32767, 1};
    // A tile of one sample has no neighbour to add, so its residual is already the height.
    file::unpredict(wrap.data(), 1);
    EXPECT_EQ(wrap[0], 32767);
}

TEST(SceneryFile, BuildingsTreesAndWalls) {
    SceneryBytes f = plainFile(2);
    f.put(uint32_t(3));
    f = building(f, {{0, 0}, {1, 0}, {1, 1}});
    f = building(f, {{0, 0}, {1, 0}}); // two points: dropped
    f = building(f, {{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    f.put(uint32_t(1)).put(50.f).put(50.f).put(8.f).put(2.f).put(uint8_t(9)).put(uint8_t(0)).put(uint16_t(0));
    // Streets, fields, enclosures none; walls for kept buildings 1 and 7 (ignored).
    f.put(uint32_t(0)).put(uint32_t(0)).put(uint32_t(0));
    // Each entry is a building index, three colour bytes and one filler byte. The index counts the
    // buildings kept, not those in the file, so 1 means the file's third building, the
    // four-cornered one, because the second was dropped.
    f.put(uint32_t(2)).put(uint32_t(1)).put(uint8_t(1)).put(uint8_t(2)).put(uint8_t(3)).put(uint8_t(0));
    f.put(uint32_t(7)).put(uint8_t(9)).put(uint8_t(9)).put(uint8_t(9)).put(uint8_t(0));
    const SceneryData d = read(f);
    ASSERT_EQ(d.buildings.size(), 2u);
    EXPECT_EQ(d.buildings[0].kind, 2);
    EXPECT_EQ(d.buildings[0].variant, 7);
    EXPECT_EQ(d.buildings[0].colour, (std::array<uint8_t, 3> {200, 100, 50}));
    EXPECT_EQ(d.buildings[0].heading, 2.f);
    EXPECT_EQ(d.buildings[0].shape[2], 7.f);
    ASSERT_EQ(d.buildings[0].wings.size(), 1u);
    EXPECT_FALSE(d.buildings[0].wallColour);
    EXPECT_EQ(d.buildings[1].footprint.size(), 4u);
    EXPECT_EQ(d.buildings[1].wallColour, (std::array<uint8_t, 3> {1, 2, 3}));
    ASSERT_EQ(d.trees.size(), 1u);
    // The file's kind of 9 is not a known one and reads as 0; the tree itself is kept.
    EXPECT_EQ(d.trees[0].kind, 0);
    // Version 1: no wing count, the variant byte reads as 0.
    SceneryBytes one = plainFile(1);
    one.put(uint32_t(1));
    one = building(one, {{0, 0}, {1, 0}, {1, 1}}, 1);
    const SceneryData e = read(one.put(uint32_t(0)));
    ASSERT_EQ(e.buildings.size(), 1u);
    EXPECT_EQ(e.buildings[0].variant, 0);
    EXPECT_TRUE(e.buildings[0].wings.empty());
}

TEST(SceneryFile, StreetsFieldsAndEnclosures) {
    SceneryBytes f = withLists(plainFile(2));
    f.put(uint32_t(3));
    f = street(f, 0, 0, 4, {{0, 0}, {10, 0}});
    f = street(f, 0, 2, 4, {{0, 5}, {10, 5}}); // a plain line
    f = street(f, 1, 1, 3, {{50, 50}, {60, 50}});
    // Cover class 30 is above 17, so the field stays but its class reads as 0. The next field has
    // only two points, encloses nothing and is dropped.
    f.put(uint32_t(2)).put(uint8_t(30)).put(uint8_t(0)).put(uint16_t(0)).put(0.5f).points({{0, 0}, {4, 0}, {4, 4}});
    f.put(uint8_t(2)).put(uint8_t(0)).put(uint16_t(0)).put(0.5f).points({{0, 0}, {4, 0}});
    f.put(uint32_t(2)).put(uint8_t(1)).put(uint8_t(0)).put(uint16_t(0)).put(1.5f).points({{0, 0}, {4, 0}});
    f.put(uint8_t(1)).put(uint8_t(0)).put(uint16_t(0)).put(5.f).points({{0, 0}, {4, 0}});
    const SceneryData d = read(f);
    ASSERT_EQ(d.streets.size(), 2u);
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_TRUE(d.streets[1].ring);
    EXPECT_EQ(d.streets[1].kind, 1);
    ASSERT_EQ(d.fields.size(), 1u);
    EXPECT_EQ(d.fields[0].coverClass, 0);
    EXPECT_EQ(d.fields[0].bounds, (std::array<float, 4> {0, 0, 4, 4}));
    EXPECT_TRUE(d.fields[0].contains(3, 1));
    // On the box's maximum x the edges decide: the right edge itself lies outside.
    EXPECT_FALSE(d.fields[0].contains(4, 2));
    EXPECT_TRUE(d.fields[0].contains(3.9f, 2));
    // Inside the box but beyond the slanted edge from (4, 4) to (0, 0): the parcel holds only
    // points with z below x, so the box alone would give the wrong answer.
    EXPECT_FALSE(d.fields[0].contains(1, 3));
    ASSERT_EQ(d.enclosures.size(), 1u); // a height of 5 is out
    EXPECT_EQ(d.enclosures[0].height, 1.5f);
}

TEST(SceneryFile, PlacedGroundAndSlots) {
    SceneryBytes f = header(2, 2, 2);
    // Heights are stored tile after tile, not in rows across the raster: 0, 2, 4, 6 fill the left
    // 2 × 2 tile and the four 8s the right one.
    for (int16_t v : {0, 2, 4, 6, 8, 8, 8, 8}) f.put(v);
    for (int i = 0; i < 8; ++i) f.put(uint8_t(0));
    SceneryData d = read(withLists(f));
    EXPECT_FALSE(d.slot(-1, 0));
    EXPECT_FALSE(d.slot(4, 0));
    // Column 2 is the first cell of the second tile, which starts after the four slots of the
    // first.
    EXPECT_EQ(d.slot(2, 0), 4u);
    // Placed with the first route point on the anchor: no offset.
    Scenery s(d, 46.0, 14.0);
    EXPECT_EQ(s.offset()[0], 0.f);
    // Cell (0, 0)'s centre is (−9, −19): base 100 + 0.5 × 0.
    EXPECT_EQ(s.ground(-9, -19), 100.f);
    // Cell (1, 0) holds 2, so 100 + 0.5 × 2 = 101. Its right-hand neighbour lies in the second
    // tile, so the lookup has to work across the tile edge.
    EXPECT_EQ(s.ground(-7, -19), 101.f);
    // The last row's centre has no neighbour below.
    EXPECT_FALSE(s.ground(-9, -17));
    // Slot 1 is cell (1, 0). At the centre of cell (0, 0) that neighbour would carry no weight,
    // yet the height is refused: all four cells must have one.
    d.heights[1] = kNoHeight;
    Scenery holed(d, 46.0, 14.0);
    EXPECT_FALSE(holed.ground(-9, -19));
    // A route starting 0.001° north puts the scenery about 111 m south of it.
    Scenery north(d, 46.001, 14.0);
    // z grows southward, so a scenery south of the route's start has a positive offset: 0.001° of
    // latitude is about 111.2 m.
    EXPECT_NEAR(north.offset()[1], 111.2f, 0.1f);
}

} // namespace
