/*
 * Defines the defaulted virtual destructor in a single translation unit.
 */
#include "app/NetworkReachability.h"

namespace tarvik {

NetworkReachability::~NetworkReachability() = default;

} // namespace tarvik
