/*
 * Assembles the shared rider by parsing the generated byte records and then laying the prints,
 * which must come last because they are placed on the parsed body.
 */
#include "render/GameRider.h"

#include <string>

#include "core/base/Fault.h"
#include "render/GamePrints.h"
#include "render/GameRiderData.h"

namespace vw::skinning::game {
namespace {

// Takes the result by value so that it can be moved out; a parse error goes to VW_FAULT with the
// name of the part that failed.
template <class T> T take(std::variant<T, ParseError> r, const char *what) {
    if (auto *e = std::get_if<ParseError>(&r)) VW_FAULT(std::string("built-in rider ") + what + ": " + e->text);
    return std::move(std::get<T>(r));
}

GameRider build() {
    GameRider g;
    const auto body = data::bodyRecord(), equipment = data::equipmentRecord();
    g.body = take(mesh::Mesh::parse(body.data(), body.size(), 90000), "body");
    g.equipment = take(mesh::Mesh::parse(equipment.data(), equipment.size(), 120000), "equipment");
    for (int role = 0; role < 4; ++role) {
        const auto bytes = data::clipRecord(role);
        g.clips[size_t(role)] = take(clip::Clip::parse(bytes.data(), bytes.size(), role <= Coasting), "clip");
    }
    g.prints = prints::onCloth(g.body, data::artworks());
    return g;
}

} // namespace

const GameRider &GameRider::shared() {
    static const GameRider rider = build();
    return rider;
}

} // namespace vw::skinning::game
