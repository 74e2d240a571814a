#include "stubs/VelmoraClient.h"

#include "foundation/Bundle.h"

namespace tarvik {

std::shared_ptr<VelmoraClient> VelmoraClient::live()
{
    return std::make_shared<VelmoraClient>(Bundle::main().string("VelmoraAPIBaseURL").value_or(""));
}

} // namespace tarvik
