#include "QuickRendererChoice.h"

#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace tarvik {

Q_LOGGING_CATEGORY(rendererChoiceLog, "tarvik.renderer")

namespace {

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<std::string> openGLRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::optional<std::string> renderer;
    if (text)
        renderer = std::string(text);
    context.doneCurrent();
    return renderer;
}

} // namespace

bool QuickRendererChoice::isSoftwareRasterizer(std::string_view renderer)
{
    const std::string name = lowered(renderer);
    // Mesa's CPU drivers and the generic software fallbacks of other stacks.
    constexpr std::array<std::string_view, 6> software {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                         "swiftshader", "microsoft basic render"};
    return std::any_of(software.begin(), software.end(), [&name](std::string_view s) { return name.find(s) != std::string::npos; });
}

bool QuickRendererChoice::prefersSoftware(const std::optional<std::string>& renderer, bool chosenByRider)
{
    if (chosenByRider)
        return false;
    return !renderer || isSoftwareRasterizer(*renderer);
}

void QuickRendererChoice::apply()
{
    const bool chosen = std::getenv("QT_QUICK_BACKEND") || std::getenv("QSG_RHI_BACKEND") || std::getenv("QSG_INFO_FORCE_GL");
    if (chosen)
        return;
    const std::optional<std::string> renderer = openGLRenderer();
    if (!prefersSoftware(renderer, false))
        return;
    qCInfo(rendererChoiceLog) << "pages drawn by Qt Quick's software renderer; OpenGL is"
                              << (renderer ? renderer->c_str() : "not available");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace tarvik
