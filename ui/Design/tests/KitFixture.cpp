/*
 * Runs QML views in a real window for the tests and gathers what the engine prints. The
 * constructor installs an Appearance, load() builds an item from text and shows it, and the input
 * and grab methods then act on that window. They dereference the window directly, so load() has to
 * come first. Input methods end in settle(), so a test can read the result straight after. The
 * destructor takes everything down in order and then compares the warnings with the expected ones.
 */
#include "KitFixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QtPlugin>

namespace tarvik::testing {

QGuiApplication& kitApplication()
{
    // Qt allows one application object at a time, so an existing one is reused.
    if (auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return *existing;
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, hence the
    // static storage.
    static int argc = 1;
    static char name[] = "tarvik_ui_design_tests";
    static char* argv[] = {name, nullptr};
    return *new QGuiApplication(argc, argv);
}

KitView::KitView(bool reduceMotion)
{
    // The member applicationFirst_ has already created the application before engine_, so this
    // call just finds it.
    kitApplication();
    store_ = std::make_shared<InMemoryKeyValueStore>();
    appearance_ = std::make_unique<Appearance>(store_);
    appearance_->setReduceMotion(reduceMotion);
    Appearance::install(appearance_.get());
    engine_.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The lambda writes to `warnings`, which is declared before engine_ and therefore outlives it.
    QObject::connect(&engine_, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
        for (const auto& w : list)
            warnings.append(w.toString());
    });
}

KitView::~KitView()
{
    unload();
    window_.reset();
    component_.reset();
    // Uninstalled while appearance_ still exists, since the member is freed only after this body
    // ends.
    Appearance::install(nullptr);
    // Whatever the views printed, their teardown included, that the test did not expect.
    std::vector<std::string> printed;
    for (const QString& warning : warnings)
        printed.push_back(warning.toStdString());
    expected.check(printed);
}

void KitView::unload()
{
    if (!root_)
        return;
    // Setting the parent item gives no ownership, so the root is deleted by hand. The pointer is
    // cleared before settle() handles further events.
    delete root_;
    root_ = nullptr;
    settle();
}

QQuickItem* KitView::load(const QString& body, QSize size, const QColor& background)
{
    // A second view replaces the first, which goes before its window.
    unload();
    window_ = std::make_unique<QQuickWindow>();
    window_->setColor(background);
    // A strip below the view where the pointer rests, so nothing starts out hovered.
    window_->resize(size + restingStrip());
    component_ = std::make_unique<QQmlComponent>(&engine_);
    const QString text = QStringLiteral("import QtQuick\nimport QtQuick.Layouts\nimport Tarvik.Design\n") + body;
    component_->setData(text.toUtf8(), QUrl(QStringLiteral("qrc:/kit-test/View.qml")));
    QObject* object = component_->create();
    if (!object) {
        ADD_FAILURE() << component_->errorString().toStdString();
        return nullptr;
    }
    root_ = qobject_cast<QQuickItem*>(object);
    if (!root_) {
        ADD_FAILURE() << "the view is not an item";
        // Nothing else owns an object that is not an item, so it is freed before returning.
        delete object;
        return nullptr;
    }
    root_->setParentItem(window_->contentItem());
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        ADD_FAILURE() << "window not exposed";
    // Two different points, so at least one is a real change of position wherever the pointer was.
    // For a height of 200 and a strip of 8 both are at y = 204, below the view.
    QTest::mouseMove(window_.get(), QPoint(1, size.height() + restingStrip().height() / 2));
    QTest::mouseMove(window_.get(), QPoint(0, size.height() + restingStrip().height() / 2));
    settle();
    return root_;
}

QQuickItem* KitView::item(const char* objectName) const
{
    if (!root_)
        return nullptr;
    // findChild looks only at descendants, so the root is compared separately.
    if (root_->objectName() == QLatin1String(objectName))
        return root_;
    return root_->findChild<QQuickItem*>(QString::fromLatin1(objectName));
}

// Walks the visual tree depth first, a match coming before the matches beneath it; `under` itself
// is not tested.
QList<QQuickItem*> KitView::items(QQuickItem* under, const char* objectName)
{
    QList<QQuickItem*> out;
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == QLatin1String(objectName))
            out.append(child);
        out.append(items(child, objectName));
    }
    return out;
}

void KitView::settle()
{
    // processEvents alone does not carry out deferred deletes here, so they are sent explicitly.
    // Repeating lets work posted by one round run in the next.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A frame runs the polish pass, so positioners and layouts have placed their items.
    if (window_ && window_->isExposed())
        window_->grabWindow();
    QCoreApplication::processEvents();
}

QImage KitView::grab()
{
    settle();
    return window_->grabWindow();
}

QSize KitView::restingStrip()
{
    return {0, 8};
}

QColor KitView::pixel(QQuickItem* item, QPointF point)
{
    const QImage image = grab();
    const QPointF scene = item->mapToScene(point);
    // Scene coordinates serve directly as image pixels, which fits a device pixel ratio of 1.
    // Fractions are cut off, so 10.9 reads pixel 10.
    return image.pixelColor(static_cast<int>(scene.x()), static_cast<int>(scene.y()));
}

void KitView::click(QQuickItem* item, QPointF point)
{
    QTest::mouseClick(window_.get(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(point).toPoint());
    settle();
}

// Leaves the button down until release(), so a test can look at the pressed state or move in
// between.
void KitView::press(QQuickItem* item, QPointF point)
{
    QTest::mousePress(window_.get(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(point).toPoint());
    settle();
}

void KitView::release(QQuickItem* item, QPointF point)
{
    QTest::mouseRelease(window_.get(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(point).toPoint());
    settle();
}

void KitView::move(QQuickItem* item, QPointF point)
{
    QTest::mouseMove(window_.get(), item->mapToScene(point).toPoint());
    settle();
}

void KitView::key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window_.get(), static_cast<Qt::Key>(key), modifiers);
    settle();
}

QColor over(const QColor& foreground, const QColor& background)
{
    // Mixes by the foreground's alpha: red 1.0 at alpha 0.25 over red 0 gives 0.25. The result is
    // opaque, and the background's own alpha is not used.
    const double a = foreground.alphaF();
    return QColor::fromRgbF(static_cast<float>(foreground.redF() * a + background.redF() * (1 - a)),
                            static_cast<float>(foreground.greenF() * a + background.greenF() * (1 - a)),
                            static_cast<float>(foreground.blueF() * a + background.blueF() * (1 - a)));
}

::testing::AssertionResult sameColor(const QColor& actual, const QColor& expected, int tolerance)
{
    // Each 8-bit channel is judged alone: at tolerance 2, 100 matches 102 but not 103.
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual.name().toStdString() << " is not "
                                         << expected.name().toStdString();
}

} // namespace tarvik::testing
