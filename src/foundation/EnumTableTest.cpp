#include "foundation/EnumTable.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

enum class Shade { light, dark, dusk };

constexpr EnumTable<Shade, 3> shades {{{{Shade::light, "light"}, {Shade::dark, "dark"}, {Shade::dusk, "dusk"}}}};

TEST(EnumTable, EveryCaseRoundTripsAndUnknownTextsLeaveTheValueAlone)
{
    for (Shade shade : shades.values()) {
        Shade read = shade == Shade::light ? Shade::dark : Shade::light;
        ASSERT_TRUE(shades.parse(shades.toString(shade), &read));
        EXPECT_EQ(read, shade);
    }
    Shade kept = Shade::dusk;
    for (std::string_view raw : {"", "Light", "light ", "darkness"})
        EXPECT_FALSE(shades.parse(raw, &kept)) << raw;
    EXPECT_EQ(kept, Shade::dusk);
    EXPECT_EQ(shades.find("dark"), Shade::dark);
    EXPECT_EQ(shades.find("Dark"), std::nullopt);
    EXPECT_TRUE(shades.toString(static_cast<Shade>(7)).empty());
}

// Tables are read at compile time too, so a stored text can be checked where it is declared.
static_assert(shades.toString(Shade::dusk) == "dusk");
static_assert(shades.values()[1] == Shade::dark);

} // namespace
} // namespace tarvik
