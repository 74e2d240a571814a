#include "storage/KeychainSecureStringStore.h"

#include "foundation/CancelToken.h"
#include "foundation/SecureStoreError.h"
#include "foundation/Utf8.h"
#include "storage/SecretPromptService.h"

// The object-path calls (a collection made and loaded by its path) are in the part libsecret
// calls unstable, which it has kept unchanged since 0.18.
#define SECRET_WITH_UNSTABLE 1
#include <libsecret/secret.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace tarvik {

namespace {

// The item schema: "service" and "account" strings. Without SECRET_SCHEMA_DONT_MATCH_NAME every
// query also matches the schema name, so items of other programs are never touched.
SecretSchema makeSchema()
{
    SecretSchema schema {};
    schema.name = KeychainSecureStringStore::schemaName;
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    schema.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return schema;
}
const SecretSchema itemSchema = makeSchema();

constexpr const char* contentType = "text/plain";

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct TableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct ListFree {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
using TablePtr = std::unique_ptr<GHashTable, TableUnref>;
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;
using ListPtr = std::unique_ptr<GList, ListFree>;

// How a libsecret, D-Bus or GIO error becomes a keychain status. The first matching rule wins;
// `anyCode` matches every code of the domain. This table is the only place of that mapping.
constexpr int anyCode = -1;
struct StatusRule {
    GQuark (*domain)();
    int code;
    std::int32_t status;
};
const StatusRule statusRules[] = {
    {secret_error_get_quark, SECRET_ERROR_NO_SUCH_OBJECT, KeychainSecureStringStore::statusItemNotFound},
    {secret_error_get_quark, SECRET_ERROR_IS_LOCKED, KeychainSecureStringStore::statusInteractionNotAllowed},
    {secret_error_get_quark, SECRET_ERROR_ALREADY_EXISTS, KeychainSecureStringStore::statusDuplicateItem},
    {g_dbus_error_quark, G_DBUS_ERROR_ACCESS_DENIED, KeychainSecureStringStore::statusAuthFailed},
    {g_dbus_error_quark, G_DBUS_ERROR_AUTH_FAILED, KeychainSecureStringStore::statusAuthFailed},
    {g_dbus_error_quark, anyCode, KeychainSecureStringStore::statusNotAvailable},
    {g_io_error_quark, G_IO_ERROR_CANCELLED, KeychainSecureStringStore::statusUserCanceled},
    // A remote error that nobody registered: the service answered, but with something unknown.
    {g_io_error_quark, G_IO_ERROR_DBUS_ERROR, KeychainSecureStringStore::statusUnknown},
    // Any other GIO failure is the bus connection itself: no session bus, no service.
    {g_io_error_quark, anyCode, KeychainSecureStringStore::statusNotAvailable},
};

std::int32_t statusFor(const GError* error)
{
    for (const auto& rule : statusRules) {
        if (error->domain == rule.domain() && (rule.code == anyCode || error->code == rule.code))
            return rule.status;
    }
    return KeychainSecureStringStore::statusUnknown;
}

[[noreturn]] void fail(std::int32_t status)
{
    throw SecureStoreError::keychain(status);
}

// D-Bus carries attributes as strings: valid UTF-8 without NUL.
bool isAttributeText(std::string_view text)
{
    return text.find('\0') == std::string_view::npos && isValidUtf8(text);
}

// The attribute set of a query: the service, and the account when one is given. The table
// borrows the strings, which outlive every call it is used in.
class Query {
public:
    Query(const std::string& service, const std::string* account)
        : table(g_hash_table_new(g_str_hash, g_str_equal))
    {
        if (!isAttributeText(service) || (account && !isAttributeText(*account)))
            fail(KeychainSecureStringStore::statusParameter);
        g_hash_table_insert(table.get(), const_cast<char*>("service"), const_cast<char*>(service.c_str()));
        if (account)
            g_hash_table_insert(table.get(), const_cast<char*>("account"), const_cast<char*>(account->c_str()));
    }

    GHashTable* attributes() const { return table.get(); }

private:
    TablePtr table;
};

struct ServiceUnref {
    void operator()(SecretService* service) const { g_object_unref(service); }
};
using ServicePtr = std::unique_ptr<SecretService, ServiceUnref>;

// The process's connection to the Secret Service, with the prompts of SecretPromptService: made
// once, then shared (libsecret's own default connection works the same way).
std::mutex serviceLock;
SecretService* sharedService = nullptr;

ServicePtr connect(GCancellable* cancellable = nullptr)
{
    std::lock_guard guard(serviceLock);
    if (!sharedService) {
        GError* raw = nullptr;
        sharedService = secret_service_open_sync(SecretPromptService::type(), nullptr, SECRET_SERVICE_NONE, cancellable, &raw);
        ErrorPtr error(raw);
        if (error) {
            g_clear_object(&sharedService);
            fail(statusFor(error.get()));
        }
        if (!sharedService)
            fail(KeychainSecureStringStore::statusNotAvailable);
    }
    return ServicePtr(SECRET_SERVICE(g_object_ref(sharedService)));
}

// Every item of the query, locked ones too, without unlocking anything; null for none.
GList* searchAll(SecretService* service, const Query& query, GCancellable* cancellable = nullptr)
{
    GError* raw = nullptr;
    GList* items = secret_service_search_sync(service, &itemSchema, query.attributes(), SECRET_SEARCH_ALL, cancellable, &raw);
    ErrorPtr error(raw);
    if (error) {
        auto status = statusFor(error.get());
        if (status == KeychainSecureStringStore::statusItemNotFound)
            return nullptr;
        fail(status);
    }
    return items;
}

// Whether the Secret Service still holds its name on the bus (asked of the bus itself).
bool serviceThere(SecretService* service)
{
    GDBusProxy* proxy = G_DBUS_PROXY(service);
    GDBusConnection* connection = g_dbus_proxy_get_connection(proxy);
    const gchar* name = g_dbus_proxy_get_name(proxy);
    GError* raw = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                                  "NameHasOwner", g_variant_new("(s)", name ? name : "org.freedesktop.secrets"),
                                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &raw);
    ErrorPtr error(raw);
    if (!reply)
        return !g_dbus_connection_is_closed(connection); // a bus that went took the service along
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

std::atomic<int> promptsShowing {0};
std::atomic<unsigned> promptsAnswered {0};
// One keyring prompt at a time: a second write waits for the first one's answer rather than
// asking the rider for a second new keyring.
std::mutex keyringSetUp;

// Marks a call that may show a prompt of the Secret Service and wait for the rider's answer.
class PromptShowing {
public:
    PromptShowing() : goneBefore(SecretPromptService::keyringsGoneSoFar()) { ++promptsShowing; }
    ~PromptShowing()
    {
        ++promptsAnswered;
        --promptsShowing;
    }
    PromptShowing(const PromptShowing&) = delete;
    PromptShowing& operator=(const PromptShowing&) = delete;

    // For a prompt that did not end well: fails as "the keyring went away" when it went while
    // this prompt showed (seen by the prompt, or by the bus, which is asked then).
    void failIfKeyringWent(SecretService* service) const
    {
        if (SecretPromptService::keyringsGoneSoFar() != goneBefore || !serviceThere(service))
            throw SecureStoreError::keyringGone(KeychainSecureStringStore::statusNotAvailable);
    }

private:
    unsigned goneBefore;
};

// Asks the Secret Service to unlock `objects`, with its own prompt, as a desktop program does
// when it finds the keyring locked; waits for the rider's answer. A dismissed prompt unlocks
// nothing and fails as cancelled by the user.
void unlock(SecretService* service, GList* objects, GCancellable* cancellable)
{
    PromptShowing showing;
    GError* raw = nullptr;
    const gint unlocked = secret_service_unlock_sync(service, objects, cancellable, nullptr, &raw);
    ErrorPtr error(raw);
    if (error || unlocked <= 0)
        showing.failIfKeyringWent(service);
    if (error)
        fail(statusFor(error.get()));
    if (unlocked <= 0)
        fail(KeychainSecureStringStore::statusUserCanceled);
}

struct CollectionUnref {
    void operator()(SecretCollection* collection) const { g_object_unref(collection); }
};
using CollectionPtr = std::unique_ptr<SecretCollection, CollectionUnref>;

// The collection behind the "default" alias, made and unlocked first when it is missing or
// locked. On a first-ever keyring the Secret Service asks the rider for the new keyring's
// password; this waits for that answer (a dismissed prompt fails as cancelled) rather than
// storing into a collection that is not there yet, which the service refuses as locked.
void prepareDefaultCollection(SecretService* service, GCancellable* cancellable)
{
    std::lock_guard guard(keyringSetUp);
    GError* raw = nullptr;
    CollectionPtr collection(secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancellable, &raw));
    ErrorPtr error(raw);
    if (error) {
        const auto status = statusFor(error.get());
        fail(status == KeychainSecureStringStore::statusItemNotFound ? KeychainSecureStringStore::statusNotAvailable : status);
    }
    if (!collection) {
        PromptShowing showing;
        GVariant* label = g_variant_new_string("Default keyring");
        GHashTable* properties = g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, reinterpret_cast<GDestroyNotify>(g_variant_unref));
        g_hash_table_insert(properties, const_cast<char*>("org.freedesktop.Secret.Collection.Label"), g_variant_ref_sink(label));
        TablePtr owned(properties);
        GError* created = nullptr;
        gchar* path = secret_service_create_collection_dbus_path_sync(service, properties, SECRET_COLLECTION_DEFAULT,
                                                                      SECRET_COLLECTION_CREATE_NONE, cancellable, &created);
        std::unique_ptr<gchar, decltype(&g_free)> ownedPath(path, &g_free);
        ErrorPtr creationError(created);
        if (creationError || !path || std::string_view(path).empty() || std::string_view(path) == "/")
            showing.failIfKeyringWent(service);
        if (creationError)
            fail(statusFor(creationError.get()));
        // A dismissed prompt makes no keyring and names none.
        if (!path || std::string_view(path).empty() || std::string_view(path) == "/")
            fail(KeychainSecureStringStore::statusUserCanceled);
        GError* loaded = nullptr;
        collection.reset(secret_collection_new_for_dbus_path_sync(service, path, SECRET_COLLECTION_NONE, cancellable, &loaded));
        ErrorPtr loadError(loaded);
        if (loadError)
            fail(statusFor(loadError.get()));
        if (!collection)
            fail(KeychainSecureStringStore::statusNotAvailable);
    }
    if (secret_collection_get_locked(collection.get())) {
        GList one {collection.get(), nullptr, nullptr};
        unlock(service, &one, cancellable);
    }
}

// Stores one item into the default collection; the status of a failure, or 0.
std::int32_t store(GHashTable* attributes, const std::string& label, SecretValue* secret, GCancellable* cancellable)
{
    GError* raw = nullptr;
    secret_password_storev_binary_sync(&itemSchema, attributes, SECRET_COLLECTION_DEFAULT, label.c_str(), secret, cancellable, &raw);
    ErrorPtr error(raw);
    if (!error)
        return 0;
    const auto status = statusFor(error.get());
    // On a store, "no such object" is the missing default collection, not a missing item.
    return status == KeychainSecureStringStore::statusItemNotFound ? KeychainSecureStringStore::statusNotAvailable : status;
}

// A GCancellable that follows a token: libsecret ends the call it is in (dismissing a prompt that
// shows) once the token is cancelled, from whichever thread cancels it.
class Cancellation {
public:
    explicit Cancellation(const CancelToken& token) : cancellable(g_cancellable_new())
    {
        GCancellable* held = cancellable;
        if (token.canBeCancelled())
            registration = token.onCancel([held] { g_cancellable_cancel(held); });
    }
    ~Cancellation()
    {
        registration.reset();
        g_object_unref(cancellable);
    }
    Cancellation(const Cancellation&) = delete;
    Cancellation& operator=(const Cancellation&) = delete;

    GCancellable* get() const { return cancellable; }
    void check() const
    {
        if (g_cancellable_is_cancelled(cancellable))
            fail(KeychainSecureStringStore::statusUserCanceled);
    }

private:
    GCancellable* cancellable;
    CancelRegistration registration;
};

} // namespace

bool KeychainSecureStringStore::waitsForTheRider()
{
    return promptsShowing.load() > 0;
}

unsigned KeychainSecureStringStore::promptsAnsweredSoFar()
{
    return promptsAnswered.load();
}

KeychainSecureStringStore::KeychainSecureStringStore(std::string service) : serviceName(std::move(service)) {}

std::optional<std::string> KeychainSecureStringStore::read(std::string_view key)
{
    std::string account(key);
    Query query(serviceName, &account);
    const auto service = connect();
    ListPtr items(searchAll(service.get(), query));
    if (!items)
        return std::nullopt;
    // The first item the rider can read, as a lookup would take it; else the first locked one,
    // which the Secret Service is asked to unlock (a locked keyring reads as locked, never as a
    // missing item).
    auto* chosen = static_cast<SecretItem*>(items->data);
    for (GList* node = items.get(); node; node = node->next) {
        if (!secret_item_get_locked(static_cast<SecretItem*>(node->data))) {
            chosen = static_cast<SecretItem*>(node->data);
            break;
        }
    }
    if (secret_item_get_locked(chosen)) {
        GList one {chosen, nullptr, nullptr};
        const Cancellation cancellation({});
        unlock(service.get(), &one, cancellation.get());
    }
    GError* raw = nullptr;
    secret_item_load_secret_sync(chosen, nullptr, &raw);
    ErrorPtr error(raw);
    if (error) {
        auto status = statusFor(error.get());
        // Removed meanwhile by another program.
        if (status == statusItemNotFound)
            return std::nullopt;
        fail(status);
    }
    ValuePtr value(secret_item_get_secret(chosen));
    if (!value)
        fail(statusInteractionNotAllowed);
    gsize length = 0;
    const gchar* data = secret_value_get(value.get(), &length);
    if (!data && length > 0)
        fail(statusDecode);
    std::string text(data ? data : "", length);
    if (!isValidUtf8(text))
        fail(statusDecode);
    return text;
}

void KeychainSecureStringStore::write(std::string_view key, std::string_view value)
{
    writeUnlessCancelled(key, value, {});
}

void KeychainSecureStringStore::writeUnlessCancelled(std::string_view key, std::string_view value, const CancelToken& token)
{
    std::string account(key);
    Query query(serviceName, &account);
    // A value that could not be read back must not be stored as if it were fine.
    if (!isValidUtf8(value))
        fail(statusParameter);
    std::string label = serviceName + ": " + account;
    ValuePtr secret(secret_value_new(value.empty() ? "" : value.data(), static_cast<gssize>(value.size()), contentType));
    const Cancellation cancellation(token);
    {
        const auto service = connect(cancellation.get());
        prepareDefaultCollection(service.get(), cancellation.get());
    }
    cancellation.check();
    auto status = store(query.attributes(), label, secret.get(), cancellation.get());
    // Locked again between the preparation and the store (another program, a timeout of the
    // keyring): asked once more, then stored once more.
    if (status == statusInteractionNotAllowed) {
        const auto service = connect(cancellation.get());
        prepareDefaultCollection(service.get(), cancellation.get());
        cancellation.check();
        status = store(query.attributes(), label, secret.get(), cancellation.get());
    }
    if (status != 0)
        fail(status);
}

void KeychainSecureStringStore::remove(std::string_view key)
{
    std::string account(key);
    Query query(serviceName, &account);
    // A locked item is passed over by a removal that then reports nothing matched: the service
    // is asked to unlock it first, so a removal that did not happen never reads as done.
    {
        const auto service = connect();
        ListPtr items(searchAll(service.get(), query));
        ListPtr locked;
        for (GList* node = items.get(); node; node = node->next) {
            if (secret_item_get_locked(static_cast<SecretItem*>(node->data)))
                locked.reset(g_list_prepend(locked.release(), g_object_ref(node->data)));
        }
        if (locked) {
            const Cancellation cancellation({});
            unlock(service.get(), locked.get(), cancellation.get());
        }
    }
    GError* raw = nullptr;
    // Returns false without an error when nothing matched, which counts as removed.
    secret_password_clearv_sync(&itemSchema, query.attributes(), nullptr, &raw);
    ErrorPtr error(raw);
    if (error) {
        auto status = statusFor(error.get());
        if (status != statusItemNotFound)
            fail(status);
    }
}

std::vector<std::string> KeychainSecureStringStore::allKeys()
{
    Query query(serviceName, nullptr);
    GError* raw = nullptr;
    // Attributes only: no secrets are loaded and nothing is unlocked for a listing.
    ListPtr items(secret_password_searchv_sync(&itemSchema, query.attributes(), SECRET_SEARCH_ALL, nullptr, &raw));
    ErrorPtr error(raw);
    if (error) {
        auto status = statusFor(error.get());
        if (status == statusItemNotFound)
            return {};
        fail(status);
    }
    std::vector<std::string> keys;
    for (GList* node = items.get(); node; node = node->next) {
        auto* item = static_cast<SecretRetrievable*>(node->data);
        if (!item)
            continue;
        TablePtr attributes(secret_retrievable_get_attributes(item));
        if (!attributes)
            continue;
        auto* account = static_cast<const char*>(g_hash_table_lookup(attributes.get(), "account"));
        if (account)
            keys.emplace_back(account);
    }
    return keys;
}

} // namespace tarvik
