#pragma once

// Scenery files made byte by byte for the reader's tests.

#include "course/Scenery.h"
#include "course/SceneryStreets.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vw::scenery;

// One copy a test program, as when these lived in one source file.
namespace {

struct SceneryBytes {
    std::vector<uint8_t> b;
    template <class T> SceneryBytes &put(T v) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        b.insert(b.end(), raw, raw + sizeof(T));
        return *this;
    }
    SceneryBytes &text(const std::string &s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    SceneryBytes &points(std::vector<Point> ps) {
        put(uint32_t(ps.size()));
        for (auto p : ps) put(p[0]).put(p[1]);
        return *this;
    }
};

// A header with one T × T tile at (0, 0) of a 2T × T raster, cells of 2 m from (−10, −20).
SceneryBytes header(int version, uint32_t T = 2, uint32_t tiles = 1) {
    SceneryBytes f;
    f.text("VWSCEN0" + std::to_string(version)).put(uint32_t(4)).text("ours");
    f.put(46.0).put(14.0).put(-10.f).put(-20.f).put(2.f).put(2 * T).put(T).put(T).put(100.f).put(0.5f);
    f.put(tiles);
    for (uint32_t k = 0; k < tiles; ++k) f.put(k).put(uint32_t(0));
    return f;
}

// A version-5 ground block: street mode, shadow flag, two spare bytes and no image.
SceneryBytes plainGround(uint8_t mode = 1, uint8_t shadows = 0) {
    SceneryBytes g;
    return g.put(mode).put(shadows).put(uint16_t(0)).put(uint32_t(0)).put(uint32_t(0));
}

// Ground and cover of plain tiles holding `value` (cover 3), then empty building and tree lists;
// from version 5 with the given ground block.
SceneryBytes plainFile(int version, uint32_t T = 2, int16_t value = 10, const SceneryBytes &ground = plainGround()) {
    SceneryBytes f = header(version, T);
    if (version >= 4) f.put(uint8_t(1));
    if (version >= 5) f.b.insert(f.b.end(), ground.b.begin(), ground.b.end());
    for (uint32_t i = 0; i < T * T; ++i) f.put(int16_t(version >= 3 && i ? 0 : value));
    for (uint32_t i = 0; i < T * T; ++i) f.put(uint8_t(3));
    return f;
}

std::string sceneryOutcome(const SceneryBytes &f) {
    auto r = SceneryData::fromBytes(f.b.data(), f.b.size());
    if (auto *e = std::get_if<SceneryError>(&r)) return e->display();
    return "ok";
}

SceneryData read(const SceneryBytes &f) {
    auto r = SceneryData::fromBytes(f.b.data(), f.b.size());
    if (auto *e = std::get_if<SceneryError>(&r)) ADD_FAILURE() << e->display();
    return std::get_if<SceneryData>(&r) ? std::get<SceneryData>(r) : SceneryData {};
}

SceneryBytes withLists(SceneryBytes f) { return f.put(uint32_t(0)).put(uint32_t(0)); }

SceneryBytes street(SceneryBytes f, uint8_t kind, uint8_t flags, float width, std::vector<Point> ps) {
    f.put(kind).put(flags).put(uint16_t(0)).put(width);
    return f.points(ps);
}

SceneryBytes building(SceneryBytes f, std::vector<Point> footprint, int version = 2) {
    f.put(uint8_t(5)).put(uint8_t(9)).put(uint8_t(1)).put(uint8_t(7)).put(uint8_t(200)).put(uint8_t(100)).put(uint8_t(50)).put(uint8_t(0));
    for (int i = 0; i < 8; ++i) f.put(float(i));
    f.points(footprint);
    if (version >= 2) {
        f.put(uint32_t(1)).put(uint8_t(1)).put(uint8_t(0)).put(uint16_t(0));
        for (int i = 0; i < 7; ++i) f.put(1.f);
    }
    return f;
}

} // namespace
