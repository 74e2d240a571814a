#include "render/MaizeFarCards.h"

#include <algorithm>
#include <cmath>

#include "gpu/Device.h"

namespace vw::maize {
namespace {

// Row cards paint a row by the metre (codes below 1999); plant cards name a painted plant.
constexpr float kPlantCodes = 1999.0f;
// However short the cards, a joined card takes at most this many.
constexpr size_t kMostJoined = 16;

struct Card {
    const mesh::Vertex *foot0, *foot1, *top1, *top0;
};

bool same(const mesh::Vertex &a, const mesh::Vertex &b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
           a.extra.z == b.extra.z && a.extra.w == b.extra.w;
}

// The six vertices at `v` as one upright row card, if they are one.
bool cardAt(const mesh::Vertex *v, Card &card) {
    if (!same(v[0], v[3]) || !same(v[2], v[4])) return false;
    card = {&v[0], &v[1], &v[2], &v[5]};
    for (const mesh::Vertex *e : {card.foot0, card.foot1, card.top1, card.top0})
        if (!(e->extra.z < kPlantCodes) || e->extra.x != card.foot0->extra.x) return false;
    const bool upright = card.top0->position.x == card.foot0->position.x && card.top0->position.z == card.foot0->position.z &&
                         card.top1->position.x == card.foot1->position.x && card.top1->position.z == card.foot1->position.z &&
                         card.top0->position.y > card.foot0->position.y && card.top1->position.y > card.foot1->position.y;
    return upright;
}

float across(const mesh::Vertex &a, const mesh::Vertex &b) {
    return std::hypot(b.position.x - a.position.x, b.position.z - a.position.z);
}

// Whether the cards from..to (inclusive) join into one card: along one line, the painting at one
// rate, no joint standing off the joined card's foot or top by more than the sag.
bool joins(const std::vector<Card> &run, const FarCardLimits &limits) {
    const Card &first = run.front(), &last = run.back();
    const float length = across(*first.foot0, *last.foot1);
    if (!(length <= limits.longest) || !(length > 0)) return false;
    const float dx = (last.foot1->position.x - first.foot0->position.x) / length;
    const float dz = (last.foot1->position.z - first.foot0->position.z) / length;
    const float rate = (last.foot1->extra.z - first.foot0->extra.z) / length;
    float along = 0;
    for (const Card &c : run) {
        const float l = across(*c.foot0, *c.foot1);
        if (!(l > 0)) return false;
        const float cx = (c.foot1->position.x - c.foot0->position.x) / l, cz = (c.foot1->position.z - c.foot0->position.z) / l;
        if (cx * dx + cz * dz < 0.9995f) return false;
        const float r = (c.foot1->extra.z - c.foot0->extra.z) / l;
        if (std::fabs(r - rate) > 0.02f * std::max(std::fabs(rate), 0.05f)) return false;
        along += l;
        if (&c == &last) break;
        const float t = along / length;
        const float foot = first.foot0->position.y + (last.foot1->position.y - first.foot0->position.y) * t;
        const float top = first.top0->position.y + (last.top1->position.y - first.top0->position.y) * t;
        if (std::fabs(c.foot1->position.y - foot) > limits.sag || std::fabs(c.top1->position.y - top) > limits.sag) return false;
    }
    return true;
}

void put(const Card &from, const Card &to, std::vector<mesh::Vertex> &out) {
    for (const mesh::Vertex *v : {from.foot0, to.foot1, to.top1, from.foot0, to.top1, from.top0}) out.push_back(*v);
}

} // namespace

std::vector<mesh::Vertex> farCards(std::span<const mesh::Vertex> cards, const FarCardLimits &limits) {
    std::vector<mesh::Vertex> out;
    out.reserve(cards.size());
    const size_t whole = cards.size() - cards.size() % 6;
    std::vector<Card> run;
    size_t i = 0;
    while (i < whole) {
        // The single plants at the field's edge are the near level's detail: far away the row
        // cards' painted plants stand in for them.
        if (cards[i].extra.z >= kPlantCodes && cards[i].extra.x == 16) {
            i += 6;
            continue;
        }
        Card card;
        if (!cardAt(&cards[i], card)) {
            out.insert(out.end(), cards.begin() + long(i), cards.begin() + long(i + 6));
            i += 6;
            continue;
        }
        run.assign(1, card);
        size_t next = i + 6;
        while (next < whole && run.size() < kMostJoined) {
            Card c;
            if (!cardAt(&cards[next], c) || !same(*c.foot0, *run.back().foot1) || !same(*c.top0, *run.back().top1)) break;
            run.push_back(c);
            if (!joins(run, limits)) {
                run.pop_back();
                break;
            }
            next += 6;
        }
        put(run.front(), run.back(), out);
        i = next;
    }
    // A list that is not whole cards keeps its tail as it came.
    out.insert(out.end(), cards.begin() + long(whole), cards.end());
    return out;
}

CardLevel cardLevel(float distance, float farFrom, float end) {
    if (!(distance >= farFrom)) return distance < end || !(distance >= 0) ? CardLevel::Near : CardLevel::None;
    return distance < end ? CardLevel::Far : CardLevel::None;
}

float farCardsFrom(float renderScale) {
    return 130.0f * std::clamp(std::isfinite(renderScale) ? renderScale : 1.0f, 0.25f, 1.0f);
}

bool farCardsOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture) {
    return picture.maizeFarCards.value_or(features.software);
}

} // namespace vw::maize
