#include "training/FTPTestResult.h"

namespace tarvik {

std::string_view toString(FTPTestResult::Method method)
{
    switch (method) {
    case FTPTestResult::Method::ramp: return "Ramp test";
    case FTPTestResult::Method::twentyMinute: return "20-minute test";
    }
    return {};
}

bool parse(std::string_view text, FTPTestResult::Method* out)
{
    for (auto method : {FTPTestResult::Method::ramp, FTPTestResult::Method::twentyMinute}) {
        if (toString(method) == text) {
            *out = method;
            return true;
        }
    }
    return false;
}

} // namespace tarvik
