/*
 * Checks the rounding, sign and locale symbols of the grade text.
 */
#include "ride/courses/RoutePosition.h"

#include "ride/courses/DecimalSymbols.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RoutePositionTest, GradeTextHasOneDigitAndASignExceptOnZero)
{
    struct Case {
        double grade;
        const char* english;
        const char* comma;
    };
    // The sign follows the rounded text: -0.0004 is -0.04 %, which rounds to "0.0" and loses its
    // minus.
    const Case cases[] = {
        {0.0349, "+3.5", "+3,5"},
        {-0.02, "-2.0", "−2,0"},
        {0, "0.0", "0,0"},
        {-0.0004, "0.0", "0,0"},
        {0.0004, "0.0", "0,0"},
        {0.12345, "+12.3", "+12,3"},
    };
    // This minus takes several bytes in UTF-8, so the sign has to be recognised as a string.
    const DecimalSymbols comma {",", "−", "+"};
    for (const Case& c : cases) {
        RoutePosition position;
        position.grade = c.grade;
        EXPECT_EQ(position.gradeText(DecimalSymbols {}), c.english) << c.grade;
        EXPECT_EQ(position.gradeText(comma), c.comma) << c.grade;
    }
}

} // namespace
} // namespace tarvik
