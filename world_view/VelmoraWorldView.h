#pragma once
// The Qt Quick item that shows one 3D world: it owns the world's render thread, sizes the world's
// pictures from its own size and the screen's pixel ratio (capped by `maximumScale`), starts and
// stops the renderer as it enters or leaves a window and pauses it while the window is hidden or
// the item invisible or covered, and draws the newest finished frame with the riders' name tags over it. A
// dormant view lets its whole world go (renderer, world, device) and keeps showing its last frame
// until a new world has drawn one. It takes no mouse input, but tells its source of the rider's
// input in its window. A new route, course or style replaces the renderer and its world; a new
// appearance rebuilds only the world, the frame on screen showing under the new light's shade
// until the new world draws; every other input passes in place. A renderer it lets go is never
// waited for: its thread ends after the build or frame it is in.

#include "VelmoraWorldSource.h"
#include "WorldRenderer.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace tarvik {

class VelmoraWorldView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int camera READ cameraIndex WRITE setCameraIndex NOTIFY inputsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
    Q_PROPERTY(int framesPerSecond READ framesPerSecond WRITE setFramesPerSecond NOTIFY inputsChanged)
    Q_PROPERTY(double maximumScale READ maximumScale WRITE setMaximumScale NOTIFY inputsChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY pausedChanged)
    // Something opaque lies over the item (another page or sheet): it keeps its last frame and
    // draws no new ones until uncovered.
    Q_PROPERTY(bool covered READ isCovered WRITE setCovered NOTIFY coveredChanged)

public:
    explicit VelmoraWorldView(QQuickItem* parent = nullptr);
    ~VelmoraWorldView() override;

    // Route, course and style: a change replaces the renderer.
    void setWorld(const VelmoraWorldRoute& route, std::shared_ptr<const VelmoraWorldCourse> course,
                  const VelmoraWorldStyle& style);
    void setRendererOptions(WorldRenderer::Options options) { rendererOptions = std::move(options); }

    QObject* source() const { return sourceObject; }
    void setSource(QObject* source);
    void setStateProvider(WorldRenderer::StateProvider provider);
    void setCamera(VelmoraWorldCamera camera);
    VelmoraWorldCamera camera() const { return cameraValue; }
    int cameraIndex() const { return static_cast<int>(cameraValue); }
    void setCameraIndex(int camera);
    void setWorldAppearance(VelmoraWorldAppearance appearance);
    VelmoraWorldAppearance worldAppearance() const { return appearance; }
    bool dark() const { return appearance == VelmoraWorldAppearance::dark; }
    void setDark(bool dark);
    int framesPerSecond() const { return preferredFramesPerSecond; }
    void setFramesPerSecond(int fps);
    double maximumScale() const { return maxScale; }
    void setMaximumScale(double scale);
    // Each assignment reaches the renderer, an equal one too; a source that re-evaluates often
    // compares with the current values first.
    void setRemoteRiders(const std::vector<VelmoraWorldRemoteRider>& riders);
    const std::vector<VelmoraWorldRemoteRider>& remoteRiderList() const { return remoteRiders; }
    void setRemoteRiderNames(const std::map<uint32_t, std::string>& names);
    const std::map<uint32_t, std::string>& remoteRiderNames() const { return names; }
    void setRemoteRiderEmotes(const std::map<uint32_t, std::string>& emotes);
    const std::map<uint32_t, std::string>& remoteRiderEmotes() const { return emotes; }
    void setRemoteRiderFlags(const std::map<uint32_t, QImage>& flags);
    const std::map<uint32_t, QImage>& remoteRiderFlags() const { return flags; }
    void setRemoteRiderRookies(const std::set<uint32_t>& rookies);
    const std::set<uint32_t>& remoteRiderRookies() const { return rookies; }
    void setOnRemoteRiderPositions(std::function<void(const std::vector<VelmoraWorldRiderScreenPosition>&)> f);
    void setOnRiderStandingChange(std::function<void(bool)> f);
    void setOnFrame(std::function<void(const VelmoraWorldFrame&)> f);
    void setRiderAsset(std::shared_ptr<const VelmoraWorldRiderAsset> asset);
    void setRiderKit(const std::optional<VelmoraWorldKit>& kit);
    void setShowroomYaw(std::optional<double> yaw);
    void setRiderBesideBike(bool beside);
    void setGearTextures(bool gear);
    std::function<void()> onReady;
    // The world is built and its first frames are on their way (before onReady; main thread).
    std::function<void()> onBuilt;

    bool isReady() const { return ready; }
    QString lastErrorText() const { return QString::fromStdString(lastError.value_or(std::string())); }
    const std::optional<std::string>& lastFailure() const { return lastError; }
    // The last failure was the loss of what drew the world (its child process went), not a
    // world that cannot draw here: a new view may draw it again.
    bool lastFailureIsLoss() const { return lastErrorIsLoss; }
    bool isPaused() const { return paused; }
    bool isCovered() const { return covered; }
    void setCovered(bool covered);
    // The scene has nothing new to show (a still backdrop): like covered, from C++.
    void setHeld(bool held);
    bool isHeld() const { return held; }
    // Nobody looks for a while: the world and its device go, the last frame stays on screen; woken,
    // a new world is made and the still frame shows until that world's first frame replaces it.
    void setDormant(bool dormant);
    bool isDormant() const { return dormant; }
    // Whether the item shows a still frame of a world that is gone (or not drawn yet again).
    bool showsStillFrame() const { return stillFrame != nullptr; }
    // Whether the frame on screen was drawn in the other light, while the world rebuilds in this
    // one: it shows under this light's shade until the new world draws.
    bool showsOtherLight() const;
    // Called on the main thread for the rider's input anywhere in the item's window (pointer,
    // wheel, keys, touch), whatever item takes it.
    std::function<void()> onInput;
    std::pair<uint32_t, uint32_t> drawableSize() const { return drawable; }
    WorldRenderer* renderer() const { return worldRenderer.get(); }

signals:
    void sourceChanged();
    void inputsChanged();
    void readyChanged();
    void lastErrorChanged();
    void pausedChanged();
    void coveredChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void releaseResources() override;

private:
    void makeRenderer();
    void dropRenderer();
    void updateDrawable();
    void windowChanged(QQuickWindow* window);
    void occlusionChanged();
    void passAll();
    void failed(const std::string& text, bool lost = false);
    void readyNow();
    QColor shadeOver(std::optional<VelmoraWorldAppearance> drawnIn) const;
    // The window pixels a frame of `frame`'s size is stretched to before the scene graph gets it,
    // or none where the scene graph draws it as it is.
    QSize stretchedSize(QSize frame) const;
    // Where a frame is drawn straight into the window: the item, or where the frame's shape is
    // another (the frames the world drew before the item was resized) the frame's own shape over
    // the item's height (or width), centred and cut to the item, so that it shows as it did until
    // the world's frames have the new shape.
    QRectF frameArea(QSize frame) const;
    // The frame as the picture node's texture, stretched first where stretchedSize says.
    void showAsTexture(QSGNode* node, const std::shared_ptr<const QImage>& frame);

    std::optional<VelmoraWorldRoute> route;
    std::shared_ptr<const VelmoraWorldCourse> course;
    VelmoraWorldStyle style;
    WorldRenderer::Options rendererOptions;
    std::unique_ptr<WorldRenderer> worldRenderer;
    QPointer<QObject> sourceObject;
    QPointer<QQuickWindow> shownIn;
    QMetaObject::Connection visibilityConnection, screenConnection;

    WorldRenderer::StateProvider stateProvider = [] { return VelmoraWorldRideState {}; };
    VelmoraWorldCamera cameraValue = VelmoraWorldCamera::chase;
    VelmoraWorldAppearance appearance = VelmoraWorldAppearance::light;
    int preferredFramesPerSecond = 60;
    double maxScale = 2.0;
    std::vector<VelmoraWorldRemoteRider> remoteRiders;
    std::map<uint32_t, std::string> names, emotes;
    std::map<uint32_t, QImage> flags;
    std::set<uint32_t> rookies;
    std::function<void(const std::vector<VelmoraWorldRiderScreenPosition>&)> onPositions;
    std::function<void(bool)> onStanding;
    std::function<void(const VelmoraWorldFrame&)> onFrame;
    std::shared_ptr<const VelmoraWorldRiderAsset> riderAsset;
    std::optional<VelmoraWorldKit> riderKit;
    std::optional<double> showroomYaw;
    bool riderBesideBike = false;
    bool gearTextures = false;

    std::optional<std::string> lastError;
    bool lastErrorIsLoss = false;
    bool ready = false;
    bool paused = false;
    bool covered = false;
    bool held = false;
    bool dormant = false;
    std::pair<uint32_t, uint32_t> drawable {0, 0};
    int generation = 0; // which renderer the queued signals belong to
    // How the render thread reaches the view: posts to it while it holds the renderer.
    struct Relay {
        std::mutex lock;
        VelmoraWorldView* view = nullptr;
        std::atomic<bool> updateQueued {false};
        void post(std::function<void(VelmoraWorldView*)> work);
    };
    std::shared_ptr<Relay> relay;
    // The scene graph's side: what it drew last.
    // The frame whose pixels the texture shares (none where it shows them stretched), and the
    // key of the one it shows.
    std::shared_ptr<const QImage> shownFrame;
    qint64 shownKey = 0;
    std::shared_ptr<const RiderNameTagLayers::Scene> shownTags;
    // Where Qt Quick draws on the CPU, a reduced frame is stretched to the window's pixels here,
    // once, with a fast bilinear, rather than by the scene graph's painter each time it draws
    // (`TARVIK_WORLD_STRETCH` "on" or "off" forces it, read as each renderer is made). A GPU scene
    // graph samples the small frame.
    bool stretchesFrames = false;
    // A software scene graph has the stretch drawn straight into the window's image as it
    // repaints, with no picture of the window's size kept (`TARVIK_WORLD_STRAIGHT` "off" keeps
    // one, read as each renderer is made).
    bool drawsStraight = true;
    // What the world that went last showed; dropped once a new world has a frame of its own.
    std::shared_ptr<const QImage> stillFrame;
    std::shared_ptr<const RiderNameTagLayers::Scene> stillTags;
    std::optional<VelmoraWorldAppearance> stillAppearance;
};

} // namespace tarvik
