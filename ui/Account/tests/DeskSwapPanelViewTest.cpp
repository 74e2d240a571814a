// The account cards' editor panel on virtual time: a panel fades in moving down from the top
// edge; switching to another metric fades the old one out moving up while the new one comes,
// and closing fades the last one out before it goes.

#include "Testing/TimedViewTest.h"

namespace tarvik::testing {
namespace {

using SwapPanelView = TimedViewTest;

const QByteArray imports = "import QtQuick\nimport Tarvik.Design\nimport Tarvik.Account\n";

// The items of that name in the visual tree under `under`.
QList<QQuickItem*> named(QQuickItem* under, const QString& name)
{
    QList<QQuickItem*> out;
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == name)
            out << child;
        out << named(child, name);
    }
    return out;
}

// The holders on show, each as its key and opacity.
struct Shown {
    QString key;
    double opacity = 0;
    double shift = 0;
};

TEST_F(SwapPanelView, APanelFadesInAndTheOneItReplacesFadesOutBeforeItGoes)
{
    ASSERT_NE(load(imports, "Item {\n"
                            "  property string key: ''\n"
                            "  DeskSwapPanel {\n"
                            "    objectName: 'swap'; width: 400; key: parent.key\n"
                            "    panel: Component { Rectangle { required property string modelData; objectName: 'panel-' + modelData; width: 400; height: 80; color: 'teal' } }\n"
                            "  }\n"
                            "}"),
              nullptr);
    const auto holders = [this] {
        std::vector<Shown> out;
        for (QQuickItem* holder : named(view, QStringLiteral("swapPanelHolder"))) {
            if (holder->property("name").toString().isEmpty())
                continue;
            Shown s;
            s.key = holder->property("name").toString();
            s.opacity = holder->opacity();
            s.shift = holder->mapToItem(view, QPointF(0, 0)).y();
            out.push_back(s);
        }
        return out;
    };
    view->setProperty("key", QStringLiteral("weight"));
    run(0.05);
    auto now = holders();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_GT(now[0].opacity, 0.0);
    EXPECT_LT(now[0].opacity, 1.0) << "fading in";
    EXPECT_LT(now[0].shift, -0.5) << "from above";
    run(1.0);
    now = holders();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NEAR(now[0].opacity, 1.0, 0.01);
    EXPECT_NEAR(now[0].shift, 0, 0.05);

    // Another metric: the old panel fades out while the new one fades in.
    view->setProperty("key", QStringLiteral("ftp"));
    run(0.1);
    now = holders();
    ASSERT_EQ(now.size(), 2u) << "the old one is still leaving";
    EXPECT_EQ(now[0].key, QStringLiteral("weight"));
    EXPECT_LT(now[0].shift, -0.5) << "moving up as it goes";
    for (const Shown& s : now) {
        EXPECT_GT(s.opacity, 0.0) << s.key.toStdString();
        EXPECT_LT(s.opacity, 1.0) << s.key.toStdString();
    }
    run(1.0);
    now = holders();
    ASSERT_EQ(now.size(), 1u) << "the old one has gone";
    EXPECT_EQ(now[0].key, QStringLiteral("ftp"));

    // Closed: the last one fades out, then goes.
    view->setProperty("key", QString());
    run(0.1);
    now = holders();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_LT(now[0].opacity, 1.0);
    run(1.0);
    EXPECT_TRUE(holders().empty());
}

TEST_F(SwapPanelView, UnderReducedMotionPanelsComeAndGoAtOnce)
{
    appearance->setReduceMotion(true);
    ASSERT_NE(load(imports, "Item {\n"
                            "  property string key: 'weight'\n"
                            "  DeskSwapPanel {\n"
                            "    width: 400; key: parent.key\n"
                            "    panel: Component { Rectangle { required property string modelData; objectName: 'panel-' + modelData; width: 400; height: 80 } }\n"
                            "  }\n"
                            "}"),
              nullptr);
    QCoreApplication::processEvents();
    QQuickItem* panel = nullptr;
    for (QQuickItem* holder : named(view, QStringLiteral("swapPanelHolder")))
        if (holder->property("name").toString() == QStringLiteral("weight"))
            panel = holder;
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->opacity(), 1);
    EXPECT_EQ(named(view, QStringLiteral("panel-weight")).size(), 1);
    view->setProperty("key", QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(named(view, QStringLiteral("panel-weight")).isEmpty()) << "gone at once";
}

} // namespace
} // namespace tarvik::testing
