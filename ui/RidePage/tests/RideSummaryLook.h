#pragma once

// What the summary page's view tests ask of the page in a window: the first shown item of a
// name and its text, the page scrolled to an item, and both looks grabbed.

#include "RidePageViewFixture.h"

namespace tarvik::testing {

struct RideSummaryLook {
    KitView& view;

    QQuickItem* shown(const char* name) const
    {
        for (auto* item : KitView::items(view.root(), name))
            if (item->isVisible())
                return item;
        return nullptr;
    }
    QString text(const char* name) const
    {
        auto* item = shown(name);
        return item ? item->property("text").toString() : QString();
    }
    QStringList texts(const char* name) const
    {
        QStringList out;
        for (auto* item : KitView::items(view.root(), name))
            if (item->isVisible())
                out << item->property("text").toString();
        return out;
    }
    // Scrolls the page so that the item's top sits `margin` below the top of the scroll area.
    void scrollTo(QQuickItem* item, double margin = 12) const
    {
        auto* scroll = shown("ride.pageScroll");
        ASSERT_NE(scroll, nullptr);
        ASSERT_NE(item, nullptr);
        const double top = item->mapToItem(scroll, QPointF(0, 0)).y();
        const double limit = std::max(scroll->property("contentHeight").toDouble() - scroll->height(), 0.0);
        scroll->setProperty("contentY", std::clamp(scroll->property("contentY").toDouble() + top - margin, 0.0, limit));
        view.settle();
    }
    void grabBoth(const QString& name) const
    {
        keepPicture(view.grab(), name + "-light");
        view.appearance().setChoice("dark");
        view.settle();
        keepPicture(view.grab(), name + "-dark");
        view.appearance().setChoice("light");
        view.settle();
    }
};

} // namespace tarvik::testing
