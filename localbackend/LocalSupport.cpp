/*
 * Takes diagnostic posts over HTTP and appends them to lists in the backend's "support" section.
 * The three project endpoints share one handler built per kind, which checks a request, wraps it
 * in a record and picks the list. The analytics endpoint takes a batch and stores its events one
 * by one. The handlers share one instance that holds no records itself, so the lists are read and
 * written through the backend's state.
 */
#include "localbackend/LocalSupport.h"

#include "localbackend/LocalBackend.h"

#include <memory>

namespace tarvik::localbackend {

// Creates the list on first use and replaces a value that is no array, so callers can push to it
// without checking.
Json& LocalSupport::list(const char* name)
{
    Json& section = backend.section("support");
    Json& items = section[name];
    if (!items.is_array())
        items = Json::array();
    return items;
}

Json& LocalSupport::crashes() { return list("crashes"); }
Json& LocalSupport::feedback() { return list("feedback"); }
Json& LocalSupport::events() { return list("events"); }
Json& LocalSupport::captured() { return list("captured"); }

void LocalSupport::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalSupport>(backend);

    // Builds the handler of one kind. `kind` is captured as a bare pointer, so it must outlive the
    // route; the string literals passed below do.
    const auto report = [shared](const char* kind) {
        return [shared, kind](LocalRequest& r) {
            // The size is checked before the key and before parsing: an oversized body without a
            // key gets 413, and a malformed one without a key gets 401.
            if (r.body.size() > maxBodyBytes)
                return LocalResponse::error(413, "too large");
            const std::string key = r.header("x-tarvik-key").toStdString();
            if (key.empty())
                return LocalResponse::error(401, "missing project key");
            Json body;
            try {
                body = Json::parse(r.body.toStdString());
            } catch (const std::exception&) {
                // fallback: the refusal is the answer the client reads.
                return LocalResponse::error(400, "malformed");
            }
            // Valid JSON that is no object, such as [] or "x", is refused here, so the lookups
            // below work on an object.
            if (!body.is_object())
                return LocalResponse::error(400, "malformed");
            const bool isFeedback = std::string(kind) == "feedback";
            if (isFeedback && (!body.contains("message") || !body["message"].is_string() || body["message"].get<std::string>().empty()))
                return LocalResponse::error(400, "missing message");
            Json record = Json::object();
            record["project"] = r.param("project");
            record["key"] = key;
            record["body"] = std::move(body);
            // An "event" goes to `captured`, not to `events`, which holds the analytics batches.
            const std::string k(kind);
            (k == "feedback" ? shared->feedback() : k == "event" ? shared->captured() : shared->crashes()).push_back(std::move(record));
            return LocalResponse::empty(202);
        };
    };
    backend.route("POST", "api/{project}/crash", report("crash"));
    backend.route("POST", "api/{project}/feedback", report("feedback"));
    backend.route("POST", "api/{project}/event", report("event"));

    backend.route("POST", "analytics/batch", [shared](LocalRequest& r) {
        if (r.body.size() > maxBodyBytes)
            return LocalResponse::error(413, "too large");
        Json body = r.json();
        // A body that is no object contains no "api_key" either, so it ends here with 401, not
        // 400.
        if (!body.contains("api_key") || !body["api_key"].is_string() || body["api_key"].get<std::string>().empty())
            return LocalResponse::error(401, "missing api_key");
        if (!body.contains("batch") || !body["batch"].is_array())
            return LocalResponse::error(400, "missing batch");
        // The whole batch is checked before anything is stored: with a bad third event, the first
        // two are not kept either.
        for (Json& event : body["batch"]) {
            if (!event.is_object() || !event.contains("event"))
                return LocalResponse::error(400, "malformed event");
        }
        for (Json& event : body["batch"]) {
            // The key is copied into the event because the batch around it is not stored.
            event["api_key"] = body["api_key"];
            shared->events().push_back(std::move(event));
        }
        return LocalResponse::of(Json {{"status", 1}});
    });

    backend.provide(shared);
}

} // namespace tarvik::localbackend
