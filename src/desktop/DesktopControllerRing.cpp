/*
 * Turns controller buttons and changes of the target list into a Step for the caller to carry out.
 * handle answers a button and refresh answers a changed list; both remember the focus by key, so
 * it survives rebuilt target lists. focus is the one place here that sets the focused key, the
 * layer's last key and the active flag together.
 */
#include "desktop/DesktopControllerRing.h"

#include <algorithm>

namespace tarvik {

using Step = DesktopControllerRing::Step;
using Kind = DesktopControllerRing::Step::Kind;

std::vector<DesktopControllerRing::Target> DesktopControllerRing::reachable(const std::vector<Target>& targets,
                                                                            const std::vector<int>& openLayers)
{
    std::optional<int> top;
    for (const auto& t : targets)
        top = std::max(top.value_or(t.layer), t.layer);
    // An open layer without targets still counts: with targets on layer 0 and layer 1 open, the
    // result is empty, so nothing beneath can be reached.
    for (const int layer : openLayers)
        top = std::max(top.value_or(layer), layer);
    const int level = top.value_or(0);
    std::vector<Target> out;
    for (const auto& t : targets)
        if (t.layer == level)
            out.push_back(t);
    return out;
}

// The pointer refers into the given vector and is valid only as long as that vector is unchanged.
const DesktopControllerRing::Target* DesktopControllerRing::find(const std::vector<Target>& among, Key key)
{
    const auto it = std::find_if(among.begin(), among.end(), [key](const Target& t) { return t.key == key; });
    return it == among.end() ? nullptr : &*it;
}

Step DesktopControllerRing::focus(const Target& target)
{
    focused = target.key;
    lastByLayer[target.layer] = target.key;
    isActive = true;
    return Step::of(Kind::focus, target.key);
}

Step DesktopControllerRing::show(const std::vector<Target>& among, Point middle)
{
    std::vector<Rect> frames;
    for (const auto& t : among)
        frames.push_back(t.frame);
    // The indexes of frames match those of among, so the result selects the target directly.
    const auto i = DesktopControllerFocus::nearest(middle, frames);
    if (!i)
        return Step::of(Kind::none);
    return focus(among[*i]);
}

Step DesktopControllerRing::handle(ControllerNavigation button, const std::vector<Target>& among,
                                   const std::set<Key>& everything, Point middle)
{
    // Null when nothing is focused or when the focused target has left the list.
    const Target* current = focused ? find(among, *focused) : nullptr;
    // While the ring is inactive, the first button only brings it back on its old target; it
    // neither moves nor presses.
    if (!isActive && button != ControllerNavigation::back && current)
        return focus(*current);
    if (button == ControllerNavigation::back) {
        // lastByLayer is kept, but the next button finds no current target and starts from the
        // middle.
        focused.reset();
        isActive = false;
        return Step::of(Kind::back);
    }
    if (button == ControllerNavigation::select) {
        if (current) {
            // Remembers which keys existed before the press, so that refresh can recognise a
            // primary target that appeared after it.
            beforePress = everything;
            return Step::of(Kind::press, current->key);
        }
        return show(among, middle);
    }
    if (current)
        return move(current->key, button, among, false);
    return show(among, middle);
}

Step DesktopControllerRing::move(Key from, ControllerNavigation button, const std::vector<Target>& among, bool scrolled)
{
    const Target* current = find(among, from);
    if (!current)
        return Step::of(Kind::none);
    std::vector<Target> others;
    std::vector<Rect> frames;
    for (const auto& t : among) {
        if (t.key != from) {
            // Both lists grow together, since the index found in frames is used on others.
            others.push_back(t);
            frames.push_back(t.frame);
        }
    }
    const auto i = DesktopControllerFocus::next(current->frame, button, frames);
    if (!i) {
        const bool vertical = button == ControllerNavigation::up || button == ControllerNavigation::down;
        // A vertical miss asks for a page first. With scrolled set, the same miss ends in none, so
        // a retry after paging does not ask again.
        if (vertical && !scrolled)
            return Step::of(Kind::page, from, button == ControllerNavigation::down);
        return Step::of(Kind::none);
    }
    return focus(others[*i]);
}

Step DesktopControllerRing::refresh(const std::vector<Target>& among, Point middle)
{
    if (!isActive)
        return Step::of(Kind::none);
    if (focused) {
        // Hiding leaves the focus and the active flag alone, so the ring can return to the same
        // target once it is listed again.
        if (among.empty())
            return Step::of(Kind::hide);
        if (find(among, *focused))
            return Step::of(Kind::redraw, *focused);
    }
    if (among.empty())
        return Step::of(Kind::hide);
    // The focused target is gone or unset: a new primary target comes first, then the layer's last
    // focus, then the frame nearest the middle.
    for (const auto& t : among)
        if (t.isPrimary && !beforePress.contains(t.key))
            return focus(t);
    // The list is not empty here, and its first target's layer stands for the whole list.
    const auto last = lastByLayer.find(among.front().layer);
    if (last != lastByLayer.end())
        if (const Target* t = find(among, last->second))
            return focus(*t);
    return show(among, middle);
}

} // namespace tarvik
