/*
 * Turns render statistics into two JSON forms, one for the history and one for upload. For the
 * history, column() encodes toJson() and decode() reads it back through fromJson(), both giving
 * none when an exception is caught, so bad statistics do not stop the caller. payload() stands
 * apart from that pair: it leaves out absent fields and shortens texts.
 */
#include "foundation/Json.h"
#include "foundation/FailureNote.h"
#include "ride/recording/RideRender.h"

namespace tarvik {

namespace {

// The first 128 Unicode scalars of a UTF-8 text.
std::string cut128(const std::string& text)
{
    std::size_t scalars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a scalar and are not counted. The cut falls on the
        // first byte of scalar 129, so no character is split: 128 two-byte letters come back whole
        // as 256 bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (scalars == 128)
                return text.substr(0, i);
            ++scalars;
        }
    }
    return text;
}

} // namespace

// The keys must stay the same as in fromJson(), or columns already stored lose those fields when
// read.
Json RideRender::toJson() const
{
    Json j = Json::object();
    json::put(j, "fpsMedian", fpsMedian);
    json::put(j, "fpsP95", fpsP95);
    json::put(j, "fpsP99", fpsP99);
    json::put(j, "droppedFramePct", droppedFramePct);
    json::put(j, "gpu", gpu);
    json::put(j, "resolution", resolution);
    json::put(j, "displayHz", displayHz);
    json::put(j, "renderScale", renderScale);
    json::put(j, "gpuFrameMs", gpuFrameMs);
    json::put(j, "appVersion", appVersion);
    return j;
}

RideRender RideRender::fromJson(const Json& j)
{
    RideRender r;
    r.fpsMedian = json::getOptional<double>(j, "fpsMedian");
    r.fpsP95 = json::getOptional<double>(j, "fpsP95");
    r.fpsP99 = json::getOptional<double>(j, "fpsP99");
    r.droppedFramePct = json::getOptional<double>(j, "droppedFramePct");
    r.gpu = json::getOptional<std::string>(j, "gpu");
    r.resolution = json::getOptional<std::string>(j, "resolution");
    r.displayHz = json::getOptional<int>(j, "displayHz");
    r.renderScale = json::getOptional<double>(j, "renderScale");
    r.gpuFrameMs = json::getOptional<double>(j, "gpuFrameMs");
    r.appVersion = json::getOptional<std::string>(j, "appVersion");
    return r;
}

std::optional<std::string> RideRender::column(const std::optional<RideRender>& render)
{
    if (!render)
        return std::nullopt;
    try {
        return json::encode(render->toJson());
    } catch (const std::exception&) {
        return std::nullopt; // fallback: a non-finite number cannot be stored
    }
}

std::optional<RideRender> RideRender::decode(const std::optional<std::string>& column)
{
    if (!column)
        return std::nullopt;
    // Parsing and reading the fields both sit in the try, so broken JSON and a throwing field read
    // end alike.
    try {
        return fromJson(json::decode(*column));
    } catch (const std::exception&) {
        FailureNote::caughtOnce("decode ride render");
        return std::nullopt;
    }
}

Json RideRender::payload() const
{
    Json j = Json::object();
    auto number = [&](const char* key, const std::optional<double>& value) {
        // Tests presence, not value: a measured 0 is still sent.
        if (value)
            j[key] = *value;
    };
    auto text = [&](const char* key, const std::optional<std::string>& value) {
        if (value && !value->empty())
            j[key] = cut128(*value);
    };
    number("fpsMedian", fpsMedian);
    number("fpsP95", fpsP95);
    number("fpsP99", fpsP99);
    number("droppedFramePct", droppedFramePct);
    text("gpu", gpu);
    text("resolution", resolution);
    // Set directly to stay an integer; number() would turn it into a double.
    if (displayHz)
        j["displayHz"] = *displayHz;
    number("renderScale", renderScale);
    number("gpuFrameMs", gpuFrameMs);
    text("appVersion", appVersion);
    return j;
}

} // namespace tarvik
