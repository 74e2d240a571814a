/*
 * Checks the rider asset parser by building small records in memory and comparing the outcome as
 * text. record lays out header, rig block, vertices and indices in the order parse expects, taking
 * the rig from a built-in skeleton. The fault cases spoil one part of an otherwise valid record,
 * so the message shows which check caught it. The other tests pin down the rig tables and parse
 * the two reference riders.
 */
#include "render/RiderAsset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace vw;

namespace {

// The defaults make a valid vertex, so a case can change one field and know what caused the error.
// The weights add up to 1, and joint 21 is the last of the 22 bones.
struct Vertex {
    float position[3] = {0, 1, 0};
    float normal[3] = {0, 0, 1};
    float colour[3] = {0.5f, 0.5f, 0.5f};
    float extra[4] = {3, 0.4f, 1, 0};
    uint32_t joints[4] = {0, 1, 2, 21};
    float weights[4] = {0.25f, 0.25f, 0.25f, 0.25f};
};
// 21 values of four bytes without padding. record copies vertices as raw bytes, so padding would
// shift what parse reads.
static_assert(sizeof(Vertex) == 84);

// The rig starts after the 20-byte header and the vertices at 20 + 528 = 548. One triangle makes
// 548 + 252 + 12 = 812 bytes.
std::vector<uint8_t> record(std::vector<Vertex> vertices, std::vector<uint32_t> indices, int body = 0) {
    std::vector<uint8_t> b(20 + 528 + 84 * vertices.size() + 4 * indices.size());
    std::memcpy(b.data(), "VRIG0001", 8);
    const uint32_t counts[3] = {uint32_t(vertices.size()), uint32_t(indices.size()), 22};
    std::memcpy(b.data() + 8, counts, 12);
    std::memcpy(b.data() + 20, skinning::rigBlock(body), 528);
    std::memcpy(b.data() + 548, vertices.data(), 84 * vertices.size());
    std::memcpy(b.data() + 548 + 84 * vertices.size(), indices.data(), 4 * indices.size());
    return b;
}

// All three vertices share one position and the record still has to parse, so usable geometry
// can't be a question of area.
std::vector<uint8_t> triangle(int body = 0) { return record(std::vector<Vertex>(3), {0, 1, 2}, body); }

std::string outcome(const std::vector<uint8_t> &b) {
    auto r = skinning::RiderAsset::parse(b.data(), b.size());
    if (auto *e = std::get_if<skinning::RiderAssetError>(&r)) return e->display();
    return "body " + std::to_string(std::get<skinning::RiderAsset>(r).body);
}

uint32_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

} // namespace

TEST(RiderAsset, TheRigBlocksKeepTheirBitPatterns) {
    // The tiny x values are powers of two: a transcription slip would change them.
    EXPECT_EQ(bits(skinning::rigBlock(0)[3]), 0x20000000u);         // 2^-63
    EXPECT_EQ(bits(skinning::rigBlock(0)[3 * 6 + 3]), 0x20800000u); // 2^-62
    EXPECT_EQ(bits(skinning::rigBlock(0)[1]), bits(0.93780863f));
    // Index 131 is the last float of the block.
    EXPECT_EQ(skinning::rigBlock(1)[21 * 6 + 5], 0.23971045f);
    // Left and right mirror each other.
    for (int b = 0; b < 2; ++b)
        for (int bone = 10; bone < 16; ++bone)
            EXPECT_EQ(skinning::rigBlock(b)[bone * 6], -skinning::rigBlock(b)[(bone + 6) * 6]) << b << " " << bone;
}

TEST(RiderAsset, RecordsAndTheirFaults) {
    auto withVertex = [](auto change) {
        std::vector<Vertex> v(3);
        change(v[1]);
        return record(v, {0, 1, 2});
    };
    const auto whole = triangle();
    auto trailing = triangle();
    trailing.push_back(0);
    auto flipped = triangle();
    // Byte 17 of the rig lies in its fifth float. A change this small must still be refused.
    flipped[20 + 17] ^= 0x01;
    // The length stays as it was, so the expected error shows that counts are judged before the
    // length.
    auto badCount = [](uint32_t vertices, uint32_t indices) {
        auto b = triangle();
        std::memcpy(b.data() + 8, &vertices, 4);
        std::memcpy(b.data() + 12, &indices, 4);
        return b;
    };
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        const char *want;
    };
    // Close pairs enclose the limits: a weight sum of 1.0009 passes and 1.0011 fails; a squared
    // normal length of 0.5041 passes and 0.49 fails. Ten indices fail because they don't divide
    // into triangles.
    const Case cases[] = {
        {"body 0", triangle(0), "body 0"},
        {"body 1", triangle(1), "body 1"},
        {"19 bytes", std::vector<uint8_t>(whole.begin(), whole.begin() + 19), "unsupported rider asset header"},
        {"other magic", [] { auto b = triangle(); b[7] = '2'; return b; }(), "unsupported rider asset header"},
        {"2 vertices", badCount(2, 3), "invalid or oversized rider mesh counts"},
        {"18003 indices", badCount(3, 18003), "invalid or oversized rider mesh counts"},
        {"10 indices", badCount(3, 10), "invalid or oversized rider mesh counts"},
        {"huge counts", badCount(0xFFFFFFFF, 0xFFFFFFFF), "invalid or oversized rider mesh counts"},
        {"trailing byte", trailing, "rider asset length does not match its counts"},
        {"one bit of the rig", flipped, "incompatible rider skeleton"},
        {"weights 1.0011", withVertex([](Vertex &v) { v.weights[0] = 0.2511f; }), "invalid rider vertex, material or skin weights"},
        {"weights 1.0009", withVertex([](Vertex &v) { v.weights[0] = 0.2509f; }), "body 0"},
        {"kit 2.5", withVertex([](Vertex &v) { v.extra[2] = 2.5f; }), "invalid rider vertex, material or skin weights"},
        {"kit 5", withVertex([](Vertex &v) { v.extra[2] = 5; }), "invalid rider vertex, material or skin weights"},
        {"material 2", withVertex([](Vertex &v) { v.extra[0] = 2; }), "invalid rider vertex, material or skin weights"},
        {"region 1", withVertex([](Vertex &v) { v.extra[3] = 1; }), "invalid rider vertex, material or skin weights"},
        {"normal 0.7", withVertex([](Vertex &v) { v.normal[2] = 0.7f; }), "invalid rider vertex, material or skin weights"},
        {"normal 0.71", withVertex([](Vertex &v) { v.normal[2] = 0.71f; }), "body 0"},
        {"NaN position", withVertex([](Vertex &v) { v.position[0] = NAN; }), "invalid rider vertex, material or skin weights"},
        {"joint 22", withVertex([](Vertex &v) { v.joints[3] = 22; }), "invalid rider vertex, material or skin weights"},
        {"index 3", record(std::vector<Vertex>(3), {0, 1, 3}), "rider index is outside the vertex buffer"},
        {"degenerate", record(std::vector<Vertex>(3), {0, 1, 1, 2, 2, 0}), "rider mesh has no usable geometry"},
    };
    for (const auto &c : cases) EXPECT_EQ(outcome(c.bytes), c.want) << c.name;
    // data() of an empty vector may be null, so the length has to be judged before any byte is
    // read.
    EXPECT_EQ(outcome({}), "unsupported rider asset header");
}

TEST(RiderAsset, EachReferenceRiderParsesToItsOwnBody) {
    for (int body : {0, 1}) {
        const auto record = skinning::referenceRider(body);
        EXPECT_EQ(outcome(record), "body " + std::to_string(body));
        // 548 + 88 × 18000, the size of a record with 18000 vertices and as many indices.
        EXPECT_LE(record.size(), 1584548u);
    }
}
