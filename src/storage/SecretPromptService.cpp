#include "storage/SecretPromptService.h"

#include <libsecret/secret.h>

#include <atomic>

namespace tarvik {

namespace {

std::atomic<unsigned> keyringsGone {0};

// What libsecret reads as a dismissed prompt of `type`: an empty list of objects, or no object.
GVariant* dismissedValue(const GVariantType* type)
{
    if (g_variant_type_is_array(type))
        return g_variant_ref_sink(g_variant_new_array(g_variant_type_element(type), nullptr, 0));
    return g_variant_ref_sink(g_variant_new_object_path("/"));
}

// One prompt call. Shared by the call's task (until it is finalized), libsecret's answer and the
// ends on their way; freed with the last share, on the call's own context.
struct PromptCall {
    GTask* task = nullptr;         // the call's own, ended once
    GCancellable* inner = nullptr; // libsecret's prompt, dismissed when the call is cancelled
    GCancellable* outer = nullptr;
    GVariantType* type = nullptr;
    gulong cancelled = 0;
    guint watch = 0;
    std::atomic<bool> ended {false};
    std::atomic<int> shares {1}; // the task's

    void hold() { ++shares; }
    void drop()
    {
        if (--shares > 0)
            return;
        if (watch)
            g_bus_unwatch_name(watch);
        if (outer && cancelled)
            g_cancellable_disconnect(outer, cancelled);
        g_clear_object(&outer);
        g_clear_object(&inner);
        if (type)
            g_variant_type_free(type);
        delete this;
    }

    // The first end wins; on the call's own context.
    void end(GVariant* result, GError* error)
    {
        if (ended.exchange(true)) {
            if (result)
                g_variant_unref(result);
            if (error)
                g_error_free(error);
            return;
        }
        if (error)
            g_task_return_error(task, error);
        else
            g_task_return_pointer(task, result, reinterpret_cast<GDestroyNotify>(g_variant_unref));
        // The task keeps itself until its answer is out; its end drops the task's share.
        g_clear_object(&task);
    }

    // Ends the call as a dismissed prompt at the next turn of its context, from any thread (never
    // inside a watch's or a cancellable's own callback, which may not undo themselves).
    void endSoon()
    {
        hold();
        GSource* idle = g_idle_source_new();
        g_source_set_callback(
            idle,
            [](gpointer data) -> gboolean {
                auto* call = static_cast<PromptCall*>(data);
                call->end(dismissedValue(call->type), nullptr);
                call->drop();
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
        g_source_attach(idle, context);
        g_source_unref(idle);
    }
    GMainContext* context = nullptr;
};

struct TarvikSecretService {
    SecretService parent;
};
struct TarvikSecretServiceClass {
    SecretServiceClass parent;
};

void promptAsync(SecretService* self, SecretPrompt* prompt, const GVariantType* returnType, GCancellable* cancellable,
                 GAsyncReadyCallback callback, gpointer userData)
{
    auto* call = new PromptCall;
    call->task = g_task_new(self, cancellable, callback, userData);
    call->context = g_task_get_context(call->task);
    call->inner = g_cancellable_new();
    call->outer = cancellable ? G_CANCELLABLE(g_object_ref(cancellable)) : nullptr;
    call->type = g_variant_type_copy(returnType ? returnType : G_VARIANT_TYPE("o"));
    g_task_set_task_data(call->task, call, [](gpointer data) { static_cast<PromptCall*>(data)->drop(); });
    call->hold(); // libsecret's answer
    secret_prompt_perform(
        prompt, nullptr, returnType, call->inner,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* answered = static_cast<PromptCall*>(data);
            GError* error = nullptr;
            GVariant* value = secret_prompt_perform_finish(SECRET_PROMPT(source), result, &error);
            // libsecret's own word of a service gone: nothing at all. Read as a dismissal, and
            // counted when the service is indeed gone.
            if (!value && !error) {
                gchar* owner = g_dbus_proxy_get_name_owner(G_DBUS_PROXY(source));
                if (!owner)
                    ++keyringsGone;
                g_free(owner);
                value = dismissedValue(answered->type);
            }
            answered->end(value, error);
            answered->drop();
        },
        call);
    // Gone, the call ends as a dismissed prompt (what libsecret's callers read without fault),
    // and the count tells the caller why.
    GDBusProxy* proxy = G_DBUS_PROXY(prompt);
    gchar* owner = g_dbus_proxy_get_name_owner(proxy);
    if (!owner) {
        ++keyringsGone;
        call->endSoon();
    } else {
        call->watch = g_bus_watch_name_on_connection(
            g_dbus_proxy_get_connection(proxy), owner, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
            [](GDBusConnection*, const gchar*, gpointer data) {
                ++keyringsGone;
                static_cast<PromptCall*>(data)->endSoon();
            },
            call, nullptr);
        g_free(owner);
    }
    if (call->outer) {
        call->cancelled = g_cancellable_connect(
            call->outer, G_CALLBACK(+[](GCancellable*, gpointer data) {
                auto* asked = static_cast<PromptCall*>(data);
                // libsecret dismisses its prompt; the call ends whatever the service does.
                g_cancellable_cancel(asked->inner);
                asked->endSoon();
            }),
            call, nullptr);
    }
}

GVariant* promptFinish(SecretService*, GAsyncResult* result, GError** error)
{
    return static_cast<GVariant*>(g_task_propagate_pointer(G_TASK(result), error));
}

void tarvikSecretServiceClassInit(gpointer klass, gpointer)
{
    auto* service = static_cast<SecretServiceClass*>(klass);
    service->prompt_async = promptAsync;
    service->prompt_finish = promptFinish;
}

} // namespace

unsigned SecretPromptService::keyringsGoneSoFar()
{
    return keyringsGone.load();
}

GType SecretPromptService::type()
{
    static const GType type = [] {
        GTypeQuery parent {};
        g_type_query(SECRET_TYPE_SERVICE, &parent);
        return g_type_register_static_simple(SECRET_TYPE_SERVICE, "TarvikSecretService", guint(parent.class_size),
                                             tarvikSecretServiceClassInit, guint(parent.instance_size), nullptr, GTypeFlags(0));
    }();
    return type;
}

} // namespace tarvik
