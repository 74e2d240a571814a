#pragma once
// What a world is built with beyond its style: its environment switches, read once as the world is
// created (WorldSwitches::read), and the choices only code makes. The world hands the value to its
// renderer and through it to each pass, which never read the environment themselves. An empty
// choice leaves it to the device.
#include <cstdint>
#include <optional>

namespace vw {

struct WorldSwitches {
    // From the environment (the table of Switches.cpp).
    std::optional<bool> msaa;               // VW_MSAA
    bool farLand = true;                    // VW_FAR_LAND
    std::optional<bool> horizon;            // VW_HORIZON
    std::optional<bool> bakedGround;        // VW_BAKED_GROUND
    std::optional<float> groundDetailM;     // VW_GROUND_DETAIL_M (0: the full ground everywhere)
    std::optional<float> softwareFrameRate; // VW_SOFTWARE_FRAME_RATE
    std::optional<float> memoryBudgetMb;    // VW_MEMORY_BUDGET (0: none)
    std::optional<bool> groundResidence;    // VW_GROUND_RESIDENCE

    // A real GPU's picture drawn on a CPU device, or a CPU device's on a GPU, choice by choice:
    // what the reference frames and the tests that compare the two ways take. Nothing leaves each
    // to the device, as a ride does.
    struct Picture {
        std::optional<bool> fineRoadNoise;         // the road's sine-hashed noise (a GPU's) or the integer hash
        std::optional<bool> fineSurfaceNoise;      // the same for the houses, far crowns and the ground's grain
        std::optional<bool> softRiderShadow;       // the rider's shadow in four taps (a GPU's) or one
        std::optional<bool> airByVertex;           // the haze per vertex (a CPU device's) or per fragment
        std::optional<bool> lightByVertex;         // the day ground's and road's light per vertex
        std::optional<bool> skyByVertex;           // the day sky per vertex of a grid
        std::optional<bool> encodedDraw;           // the world pass and composite encode their own colours
        std::optional<bool> skylineColumns;        // a skyline's tops once per column of azimuth
        std::optional<uint32_t> skylineFaceStep;   // its lit faces at 1/4 (4) or 1/2 (2) of the scene's size, or per pixel (0)
        std::optional<bool> skylineNearestFirst;   // its land bands nearest first, stopping at the first that covers
        std::optional<bool> riderRelief;           // the kit fabric's fine relief
        std::optional<bool> riderSelfShadowScaled; // the riders' own shadow simplified below half scale
        std::optional<bool> shadowMapScaled;       // a 512 shadow map below half scale
        std::optional<bool> leafDepthFirst;        // leaf cards' depth by their cut, then the nearest shaded
        std::optional<bool> leafCoverUndecoded;    // the leaf cut's coverage through the atlas's UNORM view
        std::optional<bool> leafCoverNearestMip;   // and from its nearer mip level alone
        std::optional<bool> maizeFarCards;         // far maize as cards
        std::optional<bool> hedgeFarCards;         // far hedges as cards
        std::optional<bool> plainFineDetail;       // far signs' letters as plain boxes
        std::optional<uint32_t> passBatch;         // the world pass's batch in triangles (0: one batch)
        // What a CPU device's gradual start and reduced scene draw, each on unless chosen off: the
        // first frames' surface in a few broad variants, the reduced scene's edges smoothed before
        // the stretch, and that smoothing over the edges it marks first.
        std::optional<bool> broadStartVariants, stretchSmooth, stretchSmoothMarked;
        // The tree levels: the full models' reach, by the road, trees nearer the road than
        // `treeRoadside` keeping the road's, the fade band, how far models are drawn at all and
        // their triangles a frame (0 lifts either).
        std::optional<float> treeLod, treeLodRoad, treeRoadside, treeFade, treeReach, treeModelTriangles;
    } picture;

    // The switches in the environment over `defaults()`; a value a switch does not take, or a
    // VW_ variable the table lacks, is a fault.
    static WorldSwitches read();
    // What read() starts from: nothing chosen in a ride. The GPU tests set the picture their
    // reference frames were drawn with here, before the worlds they build.
    static WorldSwitches &defaults();
};

} // namespace vw
