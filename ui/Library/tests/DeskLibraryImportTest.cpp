#include "DeskLibraryImport.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The chooser lets through every format the import reads, whatever the case of its extension.
TEST(DeskLibraryImport, TheChooserOffersTheImportsFormatsInEitherCase)
{
    EXPECT_EQ(DeskLibraryImport::nameFilter().toStdString(),
              "Workout files (*.zwo *.erg *.mrc *.fit *.ZWO *.ERG *.MRC *.FIT)");
}

} // namespace
} // namespace tarvik
