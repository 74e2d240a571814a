#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

// Which opening of a stick each USB transfer belongs to. Every open gives a new generation; a
// closed stick stays here, out of reach, until its last transfer has come back, and only then is
// it handed back for release (libusb needs the handle until then). A completion of any
// generation but the current one is stale: it is counted, and never delivered.
template<typename Stick>
class ANTUSBGenerations {
    friend struct ANTUSBGenerationsInternals;

public:
    struct Completion {
        bool isCurrent = false;       // deliver it
        std::optional<Stick> release; // a closed stick whose last transfer this was
    };

    // Opens a new generation holding `stick`; closes nothing (close the current one first).
    std::uint64_t open(Stick stick)
    {
        current_ = next++;
        sticks[current_] = Entry {std::move(stick), 0};
        return current_;
    }

    std::uint64_t current() const { return current_; }
    Stick* currentStick()
    {
        const auto found = sticks.find(current_);
        return current_ != 0 && found != sticks.end() ? &found->second.stick : nullptr;
    }

    // A transfer of `generation` was submitted.
    void submitted(std::uint64_t generation)
    {
        if (const auto found = sticks.find(generation); found != sticks.end())
            ++found->second.outstanding;
    }

    // Ends the current generation. The stick comes back at once when none of its transfers is
    // outstanding; otherwise with the completion of its last one.
    std::optional<Stick> close()
    {
        if (current_ == 0)
            return std::nullopt;
        const auto generation = std::exchange(current_, 0);
        const auto found = sticks.find(generation);
        if (found == sticks.end() || found->second.outstanding > 0)
            return std::nullopt;
        auto stick = std::move(found->second.stick);
        sticks.erase(found);
        return stick;
    }

    Completion completed(std::uint64_t generation)
    {
        Completion result;
        result.isCurrent = generation != 0 && generation == current_;
        const auto found = sticks.find(generation);
        if (found == sticks.end())
            return result;
        if (found->second.outstanding > 0)
            --found->second.outstanding;
        if (!result.isCurrent && found->second.outstanding == 0) {
            result.release = std::move(found->second.stick);
            sticks.erase(found);
        }
        return result;
    }

    // The closed sticks still waiting for transfers, handed back for release when waiting is over.
    std::vector<Stick> releaseClosed()
    {
        std::vector<Stick> closed;
        for (auto it = sticks.begin(); it != sticks.end();) {
            if (it->first == current_) {
                ++it;
                continue;
            }
            closed.push_back(std::move(it->second.stick));
            it = sticks.erase(it);
        }
        return closed;
    }

private:
    struct Entry {
        Stick stick;
        int outstanding = 0;
    };

    std::uint64_t current_ = 0;
    std::uint64_t next = 1;
    std::map<std::uint64_t, Entry> sticks;
};

} // namespace tarvik
