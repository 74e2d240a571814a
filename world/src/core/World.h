#pragma once
// The whole ride world of one course: route and racing line, renderer with every static mesh,
// the local rider, contact, camera, remote riders and frame timing.
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>
#include <vulkan/vulkan.h>

#include "core/CameraRig.h"
#include "core/Contact.h"
#include "core/Cornering.h"
#include "core/GpuTimer.h"
#include "core/StartUpPasses.h"
#include "core/WorldStyle.h"
#include "core/base/WorldSwitches.h"
#include "course/Scenery.h"
#include "course/FarField.h"
#include "course/GroundCorrection.h"
#include "gpu/ShaderCompiler.h"
#include "course/SkylineFollow.h"
#include "render/Horizon.h"
#include "render/Renderer.h"
#include "render/RiderAnimation.h"
#include "render/RiderModel.h"
#include "route/Line.h"
#include "route/Route.h"
#include "terrain/base/Vegetation.h"

namespace vw::gpu {
class CommandEncoder;
class Device;
class Texture;
} // namespace vw::gpu

namespace vw {

struct WorldError {
    std::string message;
    std::string display() const { return "invalid route: " + message; }
};

struct RideState {
    double distance = 0;
    float speed = 0, cadence = 0, power = 0;
    bool paused = false;
};

struct RemoteRider {
    std::optional<float> lane;
    double distance = 0;
    uint32_t id = 0;
    float speed = 0, cadence = 0;
    bool paused = false, standing = false;
};

struct LaneBlend {
    bool initialised = false, hadLane = false;
    float lane = 0, ridden = 0;
};

struct Spread {
    float offset = 0, rate = 0, accel = 0;
    bool placed = false;
};

struct Remote {
    bool valid = false;
    double shown = 0;
    float speed = 0, targetSpeed = 0;
    LaneBlend lane;
    rider::animation::Animation animation;
    Cornering motion;
    std::unique_ptr<GuardedMemory> contact = std::make_unique<GuardedMemory>();
    uint32_t lastSeen = 0;
    float routePosition = 0;
    float routeSpeed = 0; // speed along the world route; 0 until the rider's progress is valid
    Spread spread;
};

struct LabelPoint {
    uint32_t id;
    Vec3 anchor, body;
};

struct ScreenPosition {
    uint32_t id;
    float x, y, distance, alpha;
};

struct PairSide {
    bool lowLeft = false, lowMoves = false;
};

class PassTimer;
struct FrameOptions;
struct WorldInternals;

class World {
public:
    // Called at the end of each build phase with its label (the benchmark's load-memory hook).
    static void setLoadProbe(void (*probe)(const char *));

    // A course's far land is drawn on every device (a CPU device draws it in a coarser grain and
    // leaves out what the nearer land hides, which keeps it within the frame budget) unless
    // VW_FAR_LAND=off leaves it out (WorldSwitches::farLand).
    //
    // Whether the chunks the land hides from the eye are left out (a CPU device); VW_HORIZON=on or off.
    static bool cullsHidden(const gpu::Device &device, const WorldSwitches &switches);
    // Whether a course whose ground is painted only for its baked sun shadows (and smoothed
    // normals) gets them on this device: everywhere but on a CPU device, where the painted
    // ground's texture reads take the surface pass from 22 to 43 ms and the map itself 2 s of the
    // build. Painted streets and a stored ground image are painted on every device.
    // VW_BAKED_GROUND=on or off overrides.
    static bool bakesGround(const gpu::Device &device, const WorldSwitches &switches);
    static std::variant<std::unique_ptr<World>, WorldError> withFarField(gpu::Device &device, VkFormat format,
                                                                         uint32_t width, uint32_t height,
                                                                         const route::RouteInput &input,
                                                                         const WorldStyle &style,
                                                                         const std::vector<route::Ring> &rings = {},
                                                                         const scenery::SceneryData *scenery = nullptr,
                                                                         const farfield::FarFieldData *farField = nullptr);
    // The route of a build, made first and apart from the device, so that a start can open the
    // device meanwhile; the build on it then takes the same input, and makes the racing line
    // beside its terrain.
    struct PreparedRoute {
        route::Route route;
        std::chrono::steady_clock::time_point started; // the build's start, for the load trace
    };
    static std::variant<PreparedRoute, WorldError> prepareRoute(const route::RouteInput &input,
                                                                const std::vector<route::Ring> &rings = {});
    static std::variant<std::unique_ptr<World>, WorldError> withFarField(gpu::Device &device, VkFormat format,
                                                                         uint32_t width, uint32_t height,
                                                                         PreparedRoute prepared,
                                                                         const route::RouteInput &input,
                                                                         const WorldStyle &style,
                                                                         const scenery::SceneryData *scenery = nullptr,
                                                                         const farfield::FarFieldData *farField = nullptr);
    ~World();

    // Times the frame step and feeds the frame trace.
    void update(const RideState &state, float dt);
    void step(const RideState &state, float dt);
    // Records and submits one frame into `target`; `finish` records extra copies before the submit.
    uint64_t render(gpu::Texture &target, const std::function<void(gpu::CommandEncoder &)> &finish = {});
    // Where the frame just recorded holds its picture, for `finish` to copy: `target`, or the
    // smaller scene itself when the world hands it over unstretched (see setSceneHandOver).
    gpu::Texture &picture(gpu::Texture &target) const;
    // A caller that stretches the picture itself (the offscreen host, through its window's own
    // scaling) takes a CPU device's reduced scene as it is: the stretch to the frame's size would
    // cost that device a shaded pass over every pixel of the frame and a read-back of the frame's
    // size, where the scene is a fraction of both. The vignette is then drawn into the scene.
    void setSceneHandOver(bool on) { sceneHandOver = on; }
    // Whether the next frame's picture is the scene rather than the target.
    bool handsOverScene() const;
    // What the frame plan of a frame into `target` with these globals is made from (either absent:
    // what does not depend on it).
    FrameOptions frameOptions(const gpu::Texture *target, const renderer::Globals *globals) const;
    // A world built with WorldStyle::gradualStart on a CPU device starts gradually (StartUpPasses):
    // its first frames draw the ground, the road, a plain sky and the riders, its plants are built
    // once the first of them are drawn, and the other passes join one a frame as the
    // device has compiled the ones before. A real GPU draws every pass from the first frame.
    const StartUpPasses &startUpPasses() const { return startUp; }

    // Controls.
    void setCamera(CameraMode mode);
    void setRiderFtp(float watts);
    void setRiderBody(uint8_t body);
    void setRiderAsset(std::optional<uint8_t> body);
    void setRiderColors(const rider::RiderColors &colors);
    // The governor's budget for a frame, in ms (a CPU device's at least kSoftwareFrameBudgetMs);
    // 0 or less turns it off.
    bool setFrameBudget(float budget);
    static constexpr float kSoftwareFrameBudgetMs = 1000.0f / 30;
    // A CPU device's least budget for a frame on `cores` cores: a frame of 30 a second by day, of
    // 25 at dusk, whose lights cost more a pixel, or of 25 where two cores or fewer draw it, by
    // day too; at 30 either picture would stay at the lowest scale (a frame of 20 there held 0.85
    // at 22 to 24 frames a second, where 0.75 keeps 25 and more). `framesPerSecond`
    // (VW_SOFTWARE_FRAME_RATE) sets another rate from 10 to 60.
    static float softwareFrameBudgetMs(uint32_t cores, std::optional<float> framesPerSecond, bool dusk = false);
    static constexpr float kSoftwareDuskFrameBudgetMs = 1000.0f / 25;
    static constexpr float kSoftwareTwoCoreFrameBudgetMs = 1000.0f / 25;
    // The share of that budget a CPU device's governor grows the scale into (Governor::room).
    static constexpr float kSoftwareGovernorRoom = 0.9f;
    // The share of a CPU device's frame its governor takes not to grow with the pixels where its
    // readings cannot tell (Governor::fixedShare): lavapipe's at half scale is 45 to 60 % on four
    // cores, 37 to 47 % on two, by the stretch of the course.
    static constexpr float kSoftwareGovernorFixedShare = 0.45f;
    // The readings in a row past its budget of `budgetMs` a CPU device's governor takes to step
    // down (Governor::overReadings): a second of its frames, 30 at 30 frames a second, which rides
    // out a heavy moment of the view (a village's last about half a second each), where a GPU's 15
    // take a quarter second at 60; never fewer than a GPU's.
    static uint32_t softwareGovernorOverReadings(float budgetMs);
    // The process's resident memory, in bytes, a larger render scale must leave room within
    // (Governor::Memory); 0 sets none. Only a CPU device draws in the host's memory, so only it
    // takes one: false elsewhere. VW_MEMORY_BUDGET (megabytes) overrides the host's.
    bool setMemoryBudget(uint64_t bytes);
    // What a pixel of a CPU device's frame holds: the scene's targets and their read-back (30
    // bytes), the host's shown images and the rasteriser's bins. The app's ride at 1280×820 held
    // at 0.66, 0.75 and 0.85 rests at 455, 462 and 478 MB: 50 bytes a pixel the first step, 95
    // the second.
    static constexpr double kSoftwareMemoryPerPixel = 100;
    // What a step up leaves free below the budget for a busier stretch ahead (Governor::Memory):
    // the app's ride at 1600×977 grew by 20 to 55 MB within 10 s coming up to its finish, at 0.5
    // as at 0.75.
    static constexpr double kSoftwareMemoryReserveMegabytes = 25;
    // And for a larger frame, what each of its pixels leaves free, where that is more: Možjanca's
    // village street at 0.75 of 1280×820 (590,000 pixels) rose by 30 MB over the stretch before
    // it, 53 bytes a pixel. 57 leaves the 25 MB at 0.66 of that window, 32 at 0.75 and 41 at
    // 0.85.
    static constexpr double kSoftwareMemoryReservePerPixel = 57;
    // How far short of the budget memory steps the scale down (Governor::Memory::stepBelow): that
    // street's rise took 5 s, the last 10 MB of it 4, and a step down gives 10 to 20 MB back
    // within a second.
    static constexpr double kSoftwareMemoryStepBelowMegabytes = 10;
    // And for a larger window, so many bytes a pixel of it where that is more: 10 leaves the 10 MB
    // at 1280×820 and makes 15 at 1600×977. A first ride at that window rested just short of the
    // line at Drovna's finish and rose 12 to 16 MB within a tenth of a second, past 500 MB before
    // ten readings could step it down; 15 MB short it peaked at 492 to 500 MB. More at 1280×820
    // (13 MB, 15, 20) steps the demo ride's village below 0.66 for half its frames in some runs.
    static constexpr double kSoftwareMemoryStepBelowPerPixel = 10;
    // How often the resident memory is read between the governor's readings (Governor::Memory::
    // resident takes the peak since the last): a frame's vertex outputs and bins, tens of
    // megabytes at a course's finish, come and go within it, and a reading once a frame fell
    // between them, up to 15 MB short of the frames' own peaks. A read is a microsecond.
    static constexpr double kSoftwareMemorySampleMicroseconds = 2000;
    void setRenderScale(float scale);
    void resize(uint32_t width, uint32_t height);
    void setClearBackdrop(bool clear) { renderer->setClearBackdrop(clear); }
    void setShowroom(std::optional<float> yaw);
    bool setGearTextures(bool enabled);
    // Six layers of four optional images for the painted rider parts; false with the reason when
    // refused.
    bool setRiderTextures(const std::array<renderer::RiderImageSet, 6> &layers, std::array<float, 3> tint, bool riderPainted,
                          std::string &refusal);
    void setRemoteRiders(std::vector<RemoteRider> riders);
    void setReportGhosts(bool on);
    std::vector<ScreenPosition> remoteScreenPositions() const;
    // Skyline: the course's data (none removes it), the land it leaves out, and the camera as a
    // geographic eye.
    void setSkyline(const std::optional<skyline::SkylineData> &data);
    void setSkylineCut(const skyline::Cut &cut);
    skyline::field::Eye skylineEye(Vec3 camera) const;
    std::optional<float> gpuFrameMs() const { return smoothedGpu; }
    // GPU time per draw group (the benchmark's and the frame trace's); needs timestamp queries.
    void setPassTiming(bool on);
    // Counts each frame's work into workCounter from the next frame on, where the device can.
    void setWorkCounting(bool on);
    renderer::Globals globals() const;
    // The triangles the next frame's visibility hands to each draw group of the world pass, from
    // the current camera (trees aside: their instances are chosen while the frame is recorded):
    // what the benchmark lists beside the pass times.
    struct DrawnTriangles {
        uint64_t surface = 0, maizeTops = 0, leaves = 0, grass = 0, maizeCards = 0;
        uint64_t nearLeaves = 0;                     // of `leaves`, the cards drawn only with the near ground
        uint64_t runs = 0;                           // index ranges drawn (before pipeline grouping joins touching ones)
        std::map<uint32_t, uint64_t> surfaceByKinds; // by the chunks' surface kind bits
        std::array<uint64_t, 8> surfaceByDetail {};  // by the chunks' detail levels (mesh::Detail)
    };
    DrawnTriangles drawnTriangles() const;
    // The runs of the day sky's grid a frame from the current camera draws (a skyline's draw keeps
    // to them too): on a device whose land hides chunks (cullsHidden), only the cells the ground
    // drawn does not cover. The map views' land floats with sky
    // all round and under it.
    std::vector<renderer::SkyCells::Run> skyRuns() const;

    // What the world is drawn at and from: the frame's size, the route it follows, its look, the
    // camera and the renderer with what it holds (read only: the world alone changes them).
    uint32_t frameWidth() const { return width; }
    uint32_t frameHeight() const { return height; }
    const route::Route &courseRoute() const { return route; }
    const look::Look &worldLook() const { return look; }
    const CameraRig &cameraRig() const { return camera; }
    const renderer::Renderer &drawing() const { return *renderer; }
    // Points the camera from `eye` at `target` for the frames until the next step moves it.
    void aimCamera(Vec3 eye, Vec3 target);
    // The rider's stance and place: off the bike beside it, on a lane of its own (none: the
    // racing line), or a spectator's view without a rider of its own.
    void setBesideBike(bool beside) { besideBike = beside; }
    void setLane(std::optional<float> lane) { requestedLane = lane; }
    void setSpectator(bool on) { spectator = on; }
    // The host's own render scale: the governor starts again from it, at its budget.
    void chooseRenderScale(float scale);
    // Whether the device times frames, which the governor needs (setFrameBudget).
    bool timesFrames() const { return gpuTimer != nullptr; }
    // The per-group GPU times while setPassTiming is on; none otherwise.
    PassTimer *passTimes() const { return passTimer.get(); }
    // The work the last counted frame did (setWorkCounting), once the device has it.
    std::optional<std::array<uint64_t, 4>> frameWork() const;
    // The most batches a CPU device's frame marks in its world pass.
    static constexpr uint32_t kWorldPassBatches = 64;
    // The far land's lift over the route's datum on its 150 m grid: what the skyline eye's height
    // loses to stand on the far field's own ground.
    using GroundCorrection = skyline::GroundCorrection;

private:
    friend struct WorldInternals; // the tests' look inside (core/testing)
    struct Build;                 // the build's steps (core/WorldBuild.h)

    // Members, in the order they are released.
    route::Route route;
    line::Line line;
    Contact contact;
    GuardedMemory contactMemory;
    std::unique_ptr<renderer::Renderer> renderer;
    // What the land hides from the eye, on a CPU device: it leaves those chunks out.
    std::unique_ptr<renderer::Horizon> horizon;
    // What the sky's cells are left out behind: the ground drawn while a skyline draws the far
    // world, where that is not all of it (`skylineLeavesGround`; none then without such ground),
    // and the map views' floating land without the far land.
    std::unique_ptr<renderer::Horizon> skylineHorizon, mapHorizon;
    bool skylineLeavesGround = false;
    std::unique_ptr<GpuTimer> gpuTimer;
    std::unique_ptr<PassTimer> passTimer;
    // While set (the benchmark's), a query counting each frame's work: the vertices shaded, the
    // triangles drawn and set up, the fragments shaded. Read once the frame is done; every frame
    // reuses it, so only frames that wait for the one before may be counted.
    std::unique_ptr<gpu::QuerySet> workCounter;
    std::vector<float> duskLightDistances;
    // The glow list's first records at dusk: the bike's front and rear lamps.
    static constexpr size_t kBikeLampGlows = 2;
    std::vector<RemoteRider> remoteRiders;
    std::unordered_map<uint32_t, Remote> remotes;
    std::unordered_map<uint64_t, PairSide> pairSides;
    std::vector<Mat4> riderMatrices;
    std::vector<std::array<uint8_t, 1536>> skinPoses;
    std::vector<Vec3> remotePoints;
    std::vector<LabelPoint> labels;
    std::optional<std::vector<Vec3>> reportGhosts;
    skyline::follow::Shown skylineShown;
    bool sceneHandOver = false;
    bool handedOver = false; // the last frame's picture is the scene
    // On a CPU device, the timestamps that end each batch of the world pass (see render) and how many
    // triangles a batch holds; none on a real GPU.
    std::unique_ptr<gpu::QuerySet> batchMarks;
    uint32_t worldPassBatch = 0;
    uint32_t batchesMarked = 0; // by the last frame's world pass
    StartUpPasses startUp;
    // A gradual start holds the compiles of the passes after its first frame until that frame is
    // out (gpu::ShaderCompiler::Hold).
    std::unique_ptr<gpu::ShaderCompiler::Hold> compileHold;
    // A gradual start's plants, built just before they join (see render).
    std::optional<Vegetation> pendingVegetation;
    std::chrono::steady_clock::time_point buildStarted; // for the load trace
    // The key under which the surface's parts and horizons are kept for the next start, while
    // they are still to be written: after a gradual start's first frames, else at the build's end.
    std::optional<renderer::PartsCache::Key> partsToStore;

    gpu::Device &device;
    // Read once at the world's creation and handed to what it builds.
    const WorldSwitches switches;
    double originLat = 0, originLon = 0;
    // Absent without far land.
    std::optional<GroundCorrection> groundCorrection;
    CourseBox courseBox;
    look::Look look;
    WorldQuality quality;
    uint32_t width, height;
    bool dusk = false;
    LensState lens;
    CameraRig camera;
    std::optional<float> smoothedGpu;
    Governor governor;
    uint8_t riderBody = 0, builtBody = 0;
    rider::RiderColors riderColors;
    rider::RiderModel riderModel;
    rider::animation::Animation animation;
    Cornering motion;
    Spread spread;
    Mat4 riderMatrix = Mat4::identity();
    Vec3 riderPosition;
    BikeFrame riderFrame {{}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float rideClock = 0;
    float sizeFactor = 1, overviewMarker = 0, dioramaBlend = 0;
    bool progressValid = false;
    double shownDistance = 0;
    float shownSpeed = 0;
    float routeDistance = 0, routeSpeed = 0;
    LaneBlend laneBlend;
    std::optional<float> requestedLane;
    bool besideBike = false, spectator = false;
    float besideFade = 0;
    uint32_t frameNumber = 0;
    uint32_t remoteCount = 0;
    uint32_t duskBounds[4] = {0, 0, 0, 0};
    bool gearTextures = false;
    float terrainMidHeight = 0;

    World(gpu::Device &device, route::Route route, line::Line line);
    void readGpu();
    // Waits for the pipelines the build started and keeps what they added to the pipeline cache.
    void finishPipelines();
    // A gradual start's plants and the build's pipelines, after its first frame.
    void buildPlants();
    // Writes the parts and horizons under `partsToStore`, if any.
    void storeParts();
    // What a frame would draw with every pass joined (frameOptions leaves out the ones that have not).
    FrameOptions allPasses(const gpu::Texture *target, const renderer::Globals *globals) const;
    // The chunks' horizon looks from the eye over the frame of these globals.
    void lookOverChunks(const renderer::Globals &g) const;
    // Which of a pair of detail levels, and which far land, a frame of these globals shows.
    renderer::DetailSwitch detailSwitch(const renderer::Globals &g) const;
    std::vector<renderer::SkyCells::Run> skyRuns(const renderer::Globals &g) const;
    // Appends the remote riders' matrices and draws; returns the (matrix slot, fade) hide list.
    std::vector<std::pair<uint32_t, float>> updateRemotes(float localPosition, float dt);
    void spreadRiders(float dt);
    void stepSkyline(float dt);
    // The rider model posed for an animation state, `beside` the eased beside-the-bike blend.
    std::array<uint8_t, 1536> poseBytes(const rider::animation::Animation &animation, float beside) const;
    static std::array<uint8_t, 1536> poseBytes(const skinning::SkinPose &pose);
    skinning::SkinPose pose(const rider::animation::Animation &animation, float beside) const;
    // Rebuilds the rider model for the body and colours and hands its levels to the renderer.
    void rebuildRider(uint8_t body);
};

} // namespace vw
