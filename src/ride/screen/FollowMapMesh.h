#pragma once

#include "ride/screen/DeskFollowMapData.h"

#include <cstdint>
#include <vector>

namespace tarvik {

// One follow-map frame as coloured triangles for a GPU scene graph: the ground, the grid, the
// course's casing and grade runs and the end marks, in drawing order. Every shape carries a rim
// one device pixel wide that fades to transparent, so edges are smooth without multisampling.
// Built anew each frame into the same buffers, which keep their memory.
class FollowMapMesh {
public:
    // The layout of a scene graph's coloured 2D point: position in points, premultiplied RGBA.
    struct Vertex {
        float x, y;
        std::uint8_t r, g, b, a;
    };
    // A colour with straight alpha, each channel 0...1.
    struct Color {
        float r = 0, g = 0, b = 0, a = 1;
        static Color rgb(std::uint32_t hex, float alpha = 1);
    };
    // How the frame looks: the ground, its grid, the casing under the course, the line widths.
    struct Look {
        Color ground;
        Color grid;
        float gridSpacingMeters = 250;
        // The casing is black at this opacity over the ground, drawn as one opaque colour so
        // that overlapping pieces of course do not darken each other.
        float casingOpacity = 0.25f;
        float casingWidth = 12;
        float lineWidth = 7;
        Color startCentre;
    };

    // Clears the buffers; `pixel` is one device pixel in points (1 / device pixel ratio).
    void reset(float pixel);
    void rect(float x, float y, float width, float height, Color color);
    // A straight piece `width` wide with square ends reaching `width / 2` past both points.
    void segment(FollowMapFrame::Point a, FollowMapFrame::Point b, float width, Color color);
    void disc(FollowMapFrame::Point centre, float radius, Color color);
    // A course stretch: square-ended segments with a round dab at its ends and sharp turns.
    void line(const FollowMapFrame::Line& line, float width, Color color);

    // The whole frame of `camera` over `data` (`scratch` holds the projected course) in a view
    // of the camera's size.
    void draw(const DeskFollowMapData& data, const FollowMapCamera& camera, const Look& look, float pixel,
              FollowMapFrame& scratch);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // triangles

private:
    struct Packed {
        std::uint8_t r, g, b, a;
    };
    static Packed pack(Color color);
    std::uint32_t add(float x, float y, Packed color);
    float feather = 1;
};

} // namespace tarvik
