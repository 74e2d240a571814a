#include <gtest/gtest.h>

#include "core/World.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

} // namespace
} // namespace vw
