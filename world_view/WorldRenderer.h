#pragma once
// Drives one native world for one host view on a thread of its own, "VelmoraWorld render". Every
// world-library call happens there: creation, the per-frame steps, rendering and destruction. The
// main thread only writes inputs into the `shared` fields under `lock`; each tick copies them out,
// passes the library only what changed, updates, renders and copies the newest finished frame into
// a mailbox the scene graph takes it from.

#include "RiderNameTagLayers.h"
#include "ShownFramePool.h"
#include "VelmoraWorldCourse.h"
#include "VelmoraWorldRiderAsset.h"
#include "VelmoraWorldTypes.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QSocketNotifier;
class QThread;
class QTimer;

namespace tarvik {

struct WorldRendererOptions {
    // The media clock in seconds; steady time unless a test gives its own.
    std::function<double()> clock;
    // The library's interface version (a test may report another).
    int32_t (*abiVersion)() = vw_abi_version;
    // Whether the ticks come from the precise timer; tests tick with stepNow().
    bool timer = true;
    // The library's render call (a test may answer "no drawable" instead).
    int32_t (*render)(VwWorld*) = vw_world_render;
    // The library's wait for a frame to record into (a test may wait on until its frame is drawn).
    int32_t (*awaitFrame)(VwWorld*) = vw_world_await_frame;
    // The share of one core this world's frames may cost, 0 for no limit: a new frame is drawn
    // only once the CPU the last one cost fits the share of the time since it was drawn, so a
    // scene that is only looked at stays cheap where the GPU is the CPU. What the rest of the app
    // spends is not charged. Ready comes first.
    double coreShare = 0;
    // The process's CPU time in seconds, every thread counted; the process clock unless a test
    // gives its own.
    std::function<double()> cpuClock;
    // The world child program that draws this world in a process of its own (WorldChildLink), so
    // the graphics device never loads here and goes whole with the child; empty: drawn here. Such
    // a world takes its course as files (VelmoraWorldCourse::locate), no rider asset and no kit.
    std::string childProgram;
    // A CPU device draws the first frames with the ground, the road, a plain sky and the riders, the
    // other passes joining as the device has compiled the ones before (VW_LAYER_GRADUAL_START):
    // the world shows seconds sooner on a fresh install. Off: the first frame is whole.
    bool gradualStart = false;
    // The process's resident memory, in megabytes, within which a CPU device's governor may grow
    // the render scale (vw_world_set_memory_budget); 0: none.
    double memoryBudgetMegabytes = 0;
};

class WorldChildLink;

class WorldRenderer {
public:
    using StateProvider = std::function<VelmoraWorldRideState()>;
    using Options = WorldRendererOptions;
    struct FrameRateRange {
        float minimum = 0, maximum = 0, preferred = 0;
        bool operator==(const FrameRateRange&) const = default;
    };
    struct Viewport {
        double width = 0, height = 0; // points
        double scale = 1;             // backing scale
    };
    // What the main thread writes under `lock`.
    struct Shared {
        StateProvider provider = [] { return VelmoraWorldRideState {}; };
        VelmoraWorldCamera camera = VelmoraWorldCamera::chase;
        VelmoraWorldAppearance appearance = VelmoraWorldAppearance::light;
        std::shared_ptr<const VelmoraWorldRiderAsset> riderAsset;
        int64_t riderAssetVersion = 0;
        uint32_t width = 0, height = 0;
        int framesPerSecond = 60;
        int displayFramesPerSecond = 0;
        struct Remote {
            VelmoraWorldRemoteRider rider;
            double at = 0;
        };
        std::vector<Remote> remotes;
        int64_t remotesVersion = 0;
        std::function<void(const std::vector<VelmoraWorldRiderScreenPosition>&)> positionCallback;
        std::function<void(bool)> standingCallback;
        std::function<void(const VelmoraWorldFrame&)> frameCallback;
        std::map<uint32_t, std::string> riderNames;
        std::map<uint32_t, std::string> riderEmotes;
        std::map<uint32_t, QImage> riderFlags;
        std::set<uint32_t> riderRookies;
        Viewport viewport;
        std::optional<VelmoraWorldKit> kit;
        std::optional<double> showroom;
        bool beside = false;
        bool gear = false;
    };

    WorldRenderer(VelmoraWorldRoute route, std::shared_ptr<const VelmoraWorldCourse> course, VelmoraWorldStyle style,
                  VelmoraWorldAppearance appearance, Options options = {});
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Both called on the render thread; assigned right after construction.
    std::function<void(const std::string&)> onError;
    std::function<void()> onReady;
    // Called on the render thread once the world is built and its first frames are on their way
    // (not for a world drawn in a child).
    std::function<void()> onBuilt;
    // Called on the render thread, in place of onError, when the world child that drew this
    // world went away: it ended, spoke wrongly or stopped answering. Unlike a world that cannot
    // draw here, a new child may draw it again. Without it, onError hears of the loss too.
    std::function<void(const std::string&)> onLost;
    // Called on the render thread whenever a newer frame (or tag picture) is in the mailbox.
    std::function<void()> onFrameAvailable;

    // Whether Qt Quick draws the pages on the CPU, with its software renderer.
    static bool sceneDrawnOnCPU();
    // The graphics device the process's first world was drawn on (here or in a world child);
    // none before one was made. Later worlds keep the first name.
    static std::optional<std::string> deviceName();
    static void noteDeviceName(const std::string& name);
    // Whether this world's frames step the GUI thread's animations (GuiFramePacer).
    bool pacesGuiAnimations() const { return pacesGui; }

    void start();
    void stop();
    void setPaused(bool paused);
    void setFramesPerSecond(int fps);
    void setRiderAsset(std::shared_ptr<const VelmoraWorldRiderAsset> asset);
    void setRemoteRiders(const std::vector<VelmoraWorldRemoteRider>& riders);
    void shutdown();
    bool running() const;
    // Lets a renderer go without waiting for its thread, which may be deep in a world build or a
    // long frame on a CPU device: its callbacks are cleared at once, its thread ends after what
    // it is doing, and it is deleted on the main thread once that thread has ended. Main thread.
    static void retire(std::unique_ptr<WorldRenderer> renderer);
    // Waits for every retired renderer's thread and deletes them (at quit, and in tests).
    static void joinRetired();
    static int retiredCount();

    // Assigns shared fields: `write([](Shared& s) { s.camera = ...; })`.
    template<class F>
    void write(F&& f)
    {
        std::lock_guard<std::mutex> hold(lock);
        f(shared);
    }
    template<class F>
    auto read(F&& f) const
    {
        std::lock_guard<std::mutex> hold(lock);
        return f(shared);
    }

    // The newest finished frame and tag picture; taken by the scene graph on any thread.
    std::shared_ptr<const QImage> newestFrame() const;
    // The light the newest frame was drawn in; none before a frame, or when a world child drew it
    // (which rebuilds its world on its own).
    std::optional<VelmoraWorldAppearance> newestFrameAppearance() const;
    std::shared_ptr<const RiderNameTagLayers::Scene> newestTags() const;

    // Tests: run one tick on the render thread now and wait for it; run any queued work first.
    void stepNow();
    // Tests: what the render thread holds, read on the render thread.
    struct Probe {
        bool hasWorld = false, failed = false, linked = false, paused = false;
        FrameRateRange range;
        uint32_t appliedWidth = 0, appliedHeight = 0;
        int presentedFrames = 0;
        bool ready = false; // onReady has run: a frame is on screen
        int worldsCreated = 0;
        double lastTimeStep = -1;
        std::vector<VwRemoteRider> lastRemotes;
        int remoteCalls = 0;
        std::optional<float> frameBudget; // milliseconds last handed to the world
        bool governed = false;            // the world took it: its governor runs
        bool memoryBudgeted = false;      // the world took the memory budget (a CPU device)
        int framesPublished = 0;
        uint64_t publishedSequence = 0; // the newest frame published, by its sequence in the world's ring
        int32_t startPassesLeft = 0;    // the passes the world's gradual start has still to join
        int32_t createdPassesLeft = 0;  // ... and had to when the world was made
        int framesHeld = 0;             // ticks that drew nothing to stay within the core share
        bool charging = false;          // the last frame drawn has not been seen finished: its cost is not known yet
        float renderScale = 1;          // the world's render scale now
        int childProcess = 0;           // the world child's process id while one draws the world
        int frameImages = 0;            // full-size images held to copy the world's frames into
        bool childTickAwaited = false;  // a tick sent to the world child is not answered yet
        // Reduced frames kept for the next ones (CPU device), in use or not.
        int reducedImages = 0;
    };
    // How long a world child may leave a tick unanswered before it counts as hung: longer than
    // any world build, while it builds its world (before its first frames, and after a change of
    // light, which it builds anew); once it draws, a tick takes a frame, and a child silent for
    // childStallSeconds is stopped or stuck.
    static constexpr double childSilenceSeconds = 120;
    static constexpr double childStallSeconds = 10;
    // The frame budget for a requested rate and the display's (0 when unknown): one frame of the
    // slower of the two, in milliseconds; none without a rate.
    static std::optional<float> frameBudget(int framesPerSecond, int displayFramesPerSecond);
    // Whether the heap's free pages go back to the system once the world has published its
    // `published`th frame: after the first (the compiles for it), after the 400th (the pipelines
    // only the start drew, idle for 300 frames, are gone) and every trimEveryFrames after.
    static bool trimsHeapAfter(int published);
    static constexpr int trimEveryFrames = 50;
    // Whether the `published`th frame's trim is one of the start's two (the first frame's and the
    // 400th's), after which what only the start ran is let go.
    static bool startEnded(int published);
    Probe probe();

private:
    class Thread;
    void runOnRenderThread(std::function<void()> work, bool wait = false);
    void postToMain(std::function<void()> work);
    void step();
    // The steps of a tick, in order: the world for the light asked (made anew when it changed),
    // the rider's asset, the size, the rider's look, the world moved on by the time passed, the
    // riders' tags, the frame drawn, then taken in and reported.
    struct TickReads;
    bool holdWorld(uint32_t width, uint32_t height, VelmoraWorldAppearance appearance);
    void applyRiderAsset(VwWorld* world);
    void applySize(VwWorld* world, uint32_t width, uint32_t height);
    void applyRiderLook(VwWorld* world);
    double advanceWorld(VwWorld* world, const StateProvider& provider);
    void publishRiders(VwWorld* world, VelmoraWorldCamera camera, const TickReads& reads);
    // The CPU clock at the render's start when a frame was drawn; none when the tick draws nothing.
    std::optional<double> drawFrame(VwWorld* world, uint32_t width, uint32_t height);
    void frameDrawn(VwWorld* world, double t, double cpuStart, uint32_t width, uint32_t height);
    void reportFrame(VwWorld* world, const TickReads& reads, double t, int fps, uint32_t width, uint32_t height);
    void create(uint32_t width, uint32_t height, VelmoraWorldAppearance appearance);
    void updateRemotes(VwWorld* world);
    void applyFrameRate();
    void destroyWorld();
    bool publishFrame(VwWorld* world, uint32_t width, uint32_t height);
    void publishNameTags(const std::vector<VelmoraWorldRiderScreenPosition>& positions,
                         const std::map<uint32_t, std::string>& names, const std::map<uint32_t, QImage>& flags,
                         const std::map<uint32_t, std::string>& emotes, const std::set<uint32_t>& rookies,
                         const Viewport& viewport, VelmoraWorldCamera camera,
                         const std::function<void(const std::vector<VelmoraWorldRiderScreenPosition>&)>& callback);
    void applyFrameBudget(VwWorld* world, int fps, int displayFps);
    double now() const;
    double cpuNow() const;
    bool withinCoreShare(double wall) const;
    void settleCharge();
    void stepChild(uint32_t width, uint32_t height, int fps, int displayFps, VelmoraWorldCamera camera,
                   VelmoraWorldAppearance appearance, const StateProvider& provider);
    void startChild(VelmoraWorldAppearance appearance);
    void readChild();
    // `lost`: the child went (it ended, spoke wrongly or stopped answering), rather than the
    // world being one that cannot draw here.
    void failChild(const std::string& text, bool lost = false);
    void dropChild();

    const VelmoraWorldRoute route;
    const std::shared_ptr<const VelmoraWorldCourse> course;
    const VelmoraWorldStyle style;
    const Options options;

    mutable std::mutex lock;
    Shared shared;

    // Render thread only.
    std::unique_ptr<QThread> thread;
    QObject* renderContext = nullptr; // lives on the render thread
    QTimer* link = nullptr;
    bool linkPaused = false;
    FrameRateRange range;
    VwWorld* handle = nullptr;
    uint32_t appliedWidth = 0, appliedHeight = 0;
    std::optional<VelmoraWorldCamera> appliedCamera;
    VelmoraWorldAppearance appliedAppearance = VelmoraWorldAppearance::light;
    int appliedFramesPerSecond = 0;
    std::optional<double> lastTimestamp;
    bool failed = false;
    int64_t appliedRiderAssetVersion = -1;
    int64_t appliedRemotesVersion = -1;
    enum class KitState { never,
                          none,
                          kit };
    KitState appliedKitState = KitState::never;
    VelmoraWorldKit appliedKit;
    enum class ShowroomState { never,
                               off,
                               yaw };
    ShowroomState appliedShowroomState = ShowroomState::never;
    double appliedShowroom = 0;
    std::optional<bool> appliedBeside, appliedGear;
    std::vector<VwRemoteRider> nativeRemotes;
    bool reportedStanding = false;
    int presentedFrames = 0;
    int worldsCreated = 0;
    double lastTimeStep = -1;
    // Where along the course the last update put the rider, for the frame log.
    double lastDistance = 0;
    int remoteCalls = 0;
    std::optional<float> appliedBudget;
    bool governed = false;
    bool memoryBudgeted = false;
    // The render scale the governor had reached in the world an appearance switch replaced: the
    // new world starts there, not at full scale, which a slow device would draw for many seconds
    // at a frame or two a second before its governor stepped down again.
    std::optional<float> carriedScale;
    // The render scale the environment holds every world at, with its governor off (none: governed).
    std::optional<float> heldScale;
    int framesPublished = 0;
    int framesHeld = 0;
    int32_t startPassesLeft = 0;   // the passes a gradual start has still to join
    int32_t createdPassesLeft = 0; // ... as many as the world had to join when it was made
    int framesShown = 0;           // frames published to the mailbox
    bool readyTold = false;        // onReady has run
    // Qt Quick draws on the CPU: frames go to it in the formats its painter draws as they are.
    bool framesForCPUScene = true;
    bool pacesGui = false;
    // The last frame drawn: its media time, the process's CPU time as its render call began, its
    // sequence in the ring, once it has been seen finished its CPU cost, and whether the share is
    // charged with it (not before ready).
    struct Charge {
        double wall = 0;
        double cpuStart = 0;
        uint64_t sequence = 0;
        std::optional<double> cost;
        bool charged = true;
    };
    std::optional<Charge> lastRender;
    uint64_t framesSubmitted = 0; // to the world's present ring, whose sequences count from 1
    uint64_t lastSequence = 0;
    // The mailbox's frame, the one the scene graph may still hold and the one being filled.
    std::array<std::shared_ptr<QImage>, 3> pool;
    // A CPU device's reduced frames, in the shown format, reused frame after frame.
    ShownFramePool reducedPool;
    // The rows of each pool image a frame has written since it last gave the others' pages back.
    std::array<int, 3> poolRows {};
    // The size of the last reduced frame, which the next is copied straight into (empty: the
    // frames come at full size, or none came yet).
    QSize lastReducedSize;
    // A frame copied into a pool image of the view's size (and from there into a reduced
    // frame's own image); null where none was copied.
    std::shared_ptr<QImage> copyThroughPool(VwWorld* world, uint32_t width, uint32_t height, bool opaque, VwFrameInfo& info);
    // A pool image nobody else holds (the mailbox and the scene graph may hold the others), made
    // anew at that size when it has another; null when every one is held.
    std::shared_ptr<QImage>* freePoolImage(uint32_t width, uint32_t height);
    // The full-size pool images nobody else holds go, but `keep`.
    void dropFreePoolImages(const std::shared_ptr<QImage>* keep);
    RiderNameTagLayers nameTags;

    // The mailbox.
    mutable std::mutex mailboxLock;
    std::shared_ptr<const QImage> mailboxFrame;
    std::optional<VelmoraWorldAppearance> mailboxAppearance;
    std::shared_ptr<const RiderNameTagLayers::Scene> mailboxTags;

    // Render thread: the world child and what it was last sent.
    std::unique_ptr<WorldChildLink> child;
    QSocketNotifier* childReadable = nullptr;
    QSocketNotifier* childWritable = nullptr;
    std::vector<uint8_t> sentInputs;
    std::map<uint32_t, std::string> sentNames;
    std::optional<double> childAsked;                      // when the oldest unanswered tick went
    bool childAskedMayBuild = false;                       // an unanswered tick may be building the world
    bool childDrawn = false;                               // the child said it has drawn its first frames
    std::optional<VelmoraWorldAppearance> childAppearance; // the light it was last sent

    // Main thread: the context posted work runs in; gone with the renderer, or once it retires
    // (the lock lets the render thread post no more after that).
    std::mutex mainLock;
    std::unique_ptr<QObject> mainContext;
    QMetaObject::Connection retiredWatch; // its thread's end, once retired
};

} // namespace tarvik
