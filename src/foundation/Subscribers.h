#pragma once

#include "foundation/Publisher.h"
#include "foundation/Subscription.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace tarvik {

// The receivers of one publisher, shared by the publisher kinds. Safe against every change made
// from inside a receiver: a delivery walks a snapshot, skips receivers cancelled meanwhile and
// keeps each receiver alive while it runs, so a receiver may destroy its own token (or the
// publisher). A value sent from inside a receiver is delivered once the value in hand has reached
// every receiver, so each receiver sees the values in the order they were sent and ends with the
// latest.
template<class T>
class Subscribers {
public:
    using Receiver = typename Publisher<T>::Receiver;

    Subscribers() : list(std::make_shared<List>()) {}
    Subscribers(const Subscribers&) = delete;
    Subscribers& operator=(const Subscribers&) = delete;

    // Adds `receive`; when `replay` is given, delivers it to the new receiver alone, at once.
    Subscription add(Receiver receive, const T* replay = nullptr)
    {
        auto entry = std::make_shared<Entry>(Entry {std::move(receive), true});
        list->entries.push_back(entry);
        if (replay) {
            try {
                entry->receive(*replay);
            } catch (...) {
                // No token was handed out, so nobody could ever end this subscription.
                entry->active = false;
                std::erase(list->entries, entry);
                throw;
            }
        }
        return Subscription([weakList = std::weak_ptr<List>(list), weakEntry = std::weak_ptr<Entry>(entry)] {
            auto entry = weakEntry.lock();
            if (!entry)
                return;
            entry->active = false;
            if (auto list = weakList.lock())
                std::erase(list->entries, entry);
        });
    }

    void deliver(const T& value)
    {
        // The list may go with its publisher while receivers run; this reference keeps it.
        const auto keep = list;
        if (keep->delivering) {
            keep->pending.push_back(value);
            return;
        }
        keep->delivering = true;
        struct Reset {
            List& list;
            ~Reset()
            {
                list.delivering = false;
                list.pending.clear();
            }
        } reset {*keep};
        deliverNow(*keep, value);
        while (!keep->pending.empty()) {
            const T next = std::move(keep->pending.front());
            keep->pending.pop_front();
            deliverNow(*keep, next);
        }
    }

    std::size_t count() const { return list->entries.size(); }

private:
    struct Entry {
        Receiver receive;
        bool active = true;
    };
    struct List {
        std::vector<std::shared_ptr<Entry>> entries;
        bool delivering = false;
        std::deque<T> pending;
    };

    static void deliverNow(List& list, const T& value)
    {
        const std::vector<std::shared_ptr<Entry>> snapshot = list.entries;
        for (const auto& entry : snapshot) {
            if (entry->active)
                entry->receive(value);
        }
    }

    std::shared_ptr<List> list;
};

} // namespace tarvik
