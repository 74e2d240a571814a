/*
 * Defines the interface's virtual destructor out of line, which gives the class one source file to
 * anchor it.
 */
#include "ride/controller/RideSideEffects.h"

namespace tarvik {

RideSideEffects::~RideSideEffects() = default;

} // namespace tarvik
