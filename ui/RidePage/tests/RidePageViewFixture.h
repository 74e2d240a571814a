#pragma once

// The ride page of a recorded hour of threshold intervals, opened from a real history, in a
// window of 1600 × 1500, for the view tests of the page.

#include "KitFixture.h"

#include "ride/page/qt/tests/RidePageFixture.h"
#include "ride/page/qt/RidePageHost.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "ride/page/RidePagePresetStore.h"

#include <QDir>
#include <QQmlContext>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvik::testing {

inline void keepPicture(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// How many grey levels darker the window is `below` pt under the middle of `card`'s bottom edge
// with the card's shadow than without it: a shadow that lies wholly under its card darkens
// nothing there.
inline int shadowDepth(KitView& view, QQuickItem* card, QQuickItem* shadow, double below = 5)
{
    const QPoint at = card->mapToScene(QPointF(card->width() / 2, card->height() + below)).toPoint();
    const QImage with = view.grab();
    shadow->setVisible(false);
    view.settle();
    const QImage without = view.grab();
    shadow->setVisible(true);
    view.settle();
    const double scale = with.width() / static_cast<double>(view.window()->width());
    const QPoint pixel(static_cast<int>(at.x() * scale), static_cast<int>(at.y() * scale));
    return qGray(without.pixel(pixel)) - qGray(with.pixel(pixel));
}

// The tip an item shows once the pointer rests on it (a tip of its own, not of an item within);
// empty while none shows.
inline QString restingTip(KitView& view, QQuickItem* item)
{
    QObject* tip = nullptr;
    for (QObject* child : item->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip") && !tip)
            tip = child;
    if (!tip)
        return {};
    tip->setProperty("delay", 0);
    view.move(item, {item->width() / 2, item->height() / 2});
    view.settle();
    const QString text = tip->property("visible").toBool() ? tip->property("text").toString() : QString();
    view.move(item, {-40, -40});
    view.settle();
    return text;
}

class RidePageViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        kitApplication();
        folder.store("threshold", ride_page_fixture::recorded("threshold-5x5.csv", Date::fromUnix(1'700'000'000)));
        RidePageHost::Services services;
        services.history = folder.history;
        services.settings = settings;
        services.powerZones = TrainingZoneSet::power(280, Date(0));
        services.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
        services.weightKG = 72.5;
        services.beta = true;
        host = std::make_unique<RidePageHost>(services);
        ASSERT_TRUE(host->open("threshold"));
    }

    QQuickItem* load(bool dark = false)
    {
        if (dark)
            view.appearance().setChoice("dark");
        view.engine().rootContext()->setContextProperty("pageHost", host.get());
        return view.load(QStringLiteral("import Tarvik.RidePage\nDeskRidePageView { width: 1600; height: 1500; host: pageHost }"),
                         {1600, 1500});
    }
    QQuickItem* find(const char* name) const
    {
        const auto all = KitView::items(view.root(), name);
        return all.isEmpty() ? nullptr : all.first();
    }
    QQuickItem* find(const std::string& name) const { return find(name.c_str()); }
    // The first item of that name that the rider can see (galleries hold hidden previews).
    QQuickItem* findShown(const std::string& name) const
    {
        for (auto* item : KitView::items(view.root(), name.c_str()))
            if (item->isVisible())
                return item;
        return nullptr;
    }
    // An item of the window by its name, popups included; names may be any Unicode.
    QQuickItem* inWindow(const QString& name) const { return inWindow(view.window()->contentItem(), name); }
    static QQuickItem* inWindow(QQuickItem* under, const QString& name)
    {
        for (auto* child : under->childItems()) {
            if (child->objectName() == name)
                return child;
            if (auto* found = inWindow(child, name))
                return found;
        }
        return nullptr;
    }
    // A drag with the mouse from the middle of `from` to the middle of `to`, in small steps.
    void drag(QQuickItem* from, QQuickItem* to)
    {
        const QPointF start = from->mapToScene({from->width() / 2, from->height() / 2});
        const QPointF end = to->mapToScene({to->width() / 2, to->height() / 2});
        QTest::mousePress(view.window(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
        for (int i = 1; i <= 20; ++i) {
            const QPointF p = start + (end - start) * (i / 20.0);
            QTest::mouseMove(view.window(), p.toPoint());
            view.settle();
        }
        QTest::mouseRelease(view.window(), Qt::LeftButton, Qt::NoModifier, end.toPoint());
        view.settle();
    }
    // Scrolls the page so that the item's top sits `margin` below the top of the scroll area.
    void scrollTo(QQuickItem* item, double margin = 12)
    {
        auto* scroll = find("ride.pageScroll");
        const double top = item->mapToItem(scroll, QPointF(0, 0)).y();
        const double limit = std::max(scroll->property("contentHeight").toDouble() - scroll->height(), 0.0);
        const double y = std::clamp(scroll->property("contentY").toDouble() + top - margin, 0.0, limit);
        scroll->setProperty("contentY", y);
        view.settle();
    }
    std::optional<RidePagePreset> storedCustom(const std::string& id) const
    {
        for (const auto& p : RidePagePresetStore(settings).load().custom)
            if (p.id == id)
                return p;
        return std::nullopt;
    }

    ride_page_fixture::HistoryFolder folder;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::unique_ptr<RidePageHost> host;
    KitView view;
};

} // namespace tarvik::testing
