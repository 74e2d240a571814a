/*
 * Checks how one DeskModalCenter pairs its content with the token of whoever shows it. Each test
 * takes fresh tokens from newToken, calls show and hide, and reads content, token and signal
 * counts afterwards.
 */
#include "desktop/DeskModalCenter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A hide counts only with the token of the latest show, so the stale p1 leaves second in place.
TEST(DeskModalCenter, OnlyThePresenterShownCanHideItsDialog)
{
    DeskModalCenter center;
    QObject first, second;
    const QString p1 = DeskModalCenter::newToken();
    const QString p2 = DeskModalCenter::newToken();
    ASSERT_NE(p1, p2);

    center.show(&first, p1);
    EXPECT_EQ(center.content(), &first);
    center.show(&second, p2);
    EXPECT_EQ(center.content(), &second);
    EXPECT_EQ(center.token(), p2);

    // The replaced presenter clearing its item or going away changes nothing.
    center.hide(p1);
    EXPECT_EQ(center.content(), &second);

    // The spy starts after both shows, so its count covers only the close requests made below.
    QSignalSpy close(&center, &DeskModalCenter::closeRequested);
    center.requestClose();
    ASSERT_EQ(close.count(), 1);
    EXPECT_EQ(close.at(0).at(0).toString(), p2);

    center.hide(p2);
    EXPECT_FALSE(center.showing());
    EXPECT_TRUE(center.token().isEmpty());
    // Nothing shown: a close request reaches nobody, a hide is ignored.
    center.requestClose();
    center.hide(p2);
    EXPECT_EQ(close.count(), 1);
}

TEST(DeskModalCenter, AnotherItemOfTheSamePresenterReplacesTheContentInPlace)
{
    DeskModalCenter center;
    QObject a, b;
    const QString token = DeskModalCenter::newToken();
    center.show(&a, token);
    QSignalSpy tokens(&center, &DeskModalCenter::tokenChanged);
    QSignalSpy content(&center, &DeskModalCenter::contentChanged);
    center.show(&b, token);
    EXPECT_EQ(center.content(), &b);
    // The token is unchanged, so listeners hear one contentChanged and no tokenChanged.
    EXPECT_EQ(tokens.count(), 0);
    EXPECT_EQ(content.count(), 1);
}

} // namespace
} // namespace tarvik
