/*
 * Draws a sign-in address and samples single pixels to check the size, the margin and the corner
 * patterns of the code.
 */
#include "account/client/SignInQRCode.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(SignInQRCode, DrawsTheAddressWithItsFinderPatternsAndQuietZone)
{
    const QString address = QStringLiteral("https://127.0.0.1:8443/phone/q-abcdefghijkl");
    const int modules = SignInQRCode::modules(address);
    // The smallest QR code has 21 modules per side.
    ASSERT_GE(modules, 21);
    const QImage image = SignInQRCode::image(address, 4);
    ASSERT_EQ(image.width(), (modules + 8) * 4);
    EXPECT_EQ(image.height(), image.width());
    // Skips the four quiet modules and samples one pixel inside the module: module 0 is read at (0
    // + 4) * 4 + 1 = 17.
    const auto dark = [&](int moduleX, int moduleY) { return qGray(image.pixel((moduleX + 4) * 4 + 1, (moduleY + 4) * 4 + 1)) < 128; };
    // The quiet zone is light, the three finder patterns have dark corners and a light ring.
    EXPECT_EQ(qGray(image.pixel(1, 1)), 255);
    for (const auto& [x, y] : {std::pair {0, 0}, std::pair {modules - 7, 0}, std::pair {0, modules - 7}}) {
        EXPECT_TRUE(dark(x, y));
        EXPECT_TRUE(dark(x + 6, y + 6));
        EXPECT_FALSE(dark(x + 1, y + 1));
        EXPECT_TRUE(dark(x + 3, y + 3));
    }
    EXPECT_TRUE(SignInQRCode::image(QString(), 4).isNull());
}

} // namespace
} // namespace tarvik
