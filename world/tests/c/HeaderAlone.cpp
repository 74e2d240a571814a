/*
 * Proves that the interface header compiles as C++ without earlier includes.
 */
#include "velmora_world.h"
int vw_header_alone_cpp() { return VW_ABI_VERSION; }
