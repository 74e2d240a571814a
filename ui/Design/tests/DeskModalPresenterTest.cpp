#include "KitFixture.h"

namespace tarvik::testing {
namespace {

// Presenters whose host has no modal centre yet (a centre property still unset, or one read
// from a host that has none) and one with a centre that a stand-in records the calls of.
const char* const presenters = R"(Item {
    id: host
    width: 200; height: 100
    property var unset
    property var shown: []
    property bool presented: false
    property int closes: 0
    property QtObject centre: QtObject {
        signal closeRequested(string shown)
        function newToken() { return "t1" }
        function show(dialog, token) { host.shown = host.shown.concat([token]) }
        function hide(token) {}
    }
    property var later: null
    DeskModalPresenter { center: host.unset; presented: host.presented; dialog: Component { Item {} } }
    DeskModalPresenter { center: host.later ? host.later.modal : host.later; presented: host.presented; dialog: Component { Item {} } }
    DeskModalPresenter {
        center: host.centre
        presented: host.presented
        dialog: Component { Item {} }
        onCloseRequested: host.closes++
    }
})";

// A page's dialog goes to its window's centre; a presenter whose host has no centre yet takes
// none, says nothing and shows nothing.
TEST(DeskModalPresenterTest, APresenterWithoutACentreYetSaysNothingAndOneWithACentreShowsItsDialog)
{
    KitView view;
    QQuickItem* host = view.load(QString::fromLatin1(presenters), {200, 100});
    ASSERT_NE(host, nullptr);
    host->setProperty("presented", true);
    view.settle();
    EXPECT_EQ(host->property("shown").toStringList(), QStringList {QStringLiteral("t1")});
    QMetaObject::invokeMethod(host->property("centre").value<QObject*>(), "closeRequested", Q_ARG(QString, QStringLiteral("t1")));
    EXPECT_EQ(host->property("closes").toInt(), 1);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
