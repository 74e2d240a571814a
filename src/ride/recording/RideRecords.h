#pragma once

#include "ride/engine/RideRecord.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace tarvik {

// The recorded seconds of one finished ride, shared: a copy holds the same rows, so a week-long
// ride's rows exist once however many pages, models and loads hold the ride. The rows never
// change under a holder: an edit first copies them when another holder shares them. Reads as a
// vector does, and hands its rows to every reader that takes one without copying them.
class RideRecords {
public:
    using value_type = RideRecord;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using const_reference = const RideRecord&;
    using reference = const_reference;
    using const_iterator = std::vector<RideRecord>::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = std::vector<RideRecord>::const_reverse_iterator;
    using reverse_iterator = const_reverse_iterator;

    RideRecords() = default;
    // Takes the rows over (a moved vector is not copied); implicit, so a ride is still made of a
    // vector of rows.
    RideRecords(std::vector<RideRecord> rows);
    RideRecords(std::initializer_list<RideRecord> rows);

    const std::vector<RideRecord>& rows() const { return shared ? *shared : none(); }
    operator const std::vector<RideRecord>&() const { return rows(); }
    operator std::span<const RideRecord>() const { return rows(); }

    size_type size() const { return rows().size(); }
    bool empty() const { return rows().empty(); }
    const_iterator begin() const { return rows().begin(); }
    const_iterator end() const { return rows().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return rows().rbegin(); }
    const_reverse_iterator rend() const { return rows().rend(); }
    const RideRecord& operator[](size_type i) const { return rows()[i]; }
    const RideRecord& at(size_type i) const { return rows().at(i); }
    const RideRecord& front() const { return rows().front(); }
    const RideRecord& back() const { return rows().back(); }
    const RideRecord* data() const { return rows().data(); }

    // The rows for this holder alone to change: copied first while another holder shares them.
    std::vector<RideRecord>& edit();
    void push_back(RideRecord record) { edit().push_back(std::move(record)); }
    void reserve(size_type n) { edit().reserve(n); }

    // Whether `other` holds these very rows, not an equal copy of them.
    bool sharesWith(const RideRecords& other) const { return shared && shared == other.shared; }
    // How many holders share these rows; 0 without rows.
    long holders() const { return shared.use_count(); }

    friend bool operator==(const RideRecords& a, const RideRecords& b)
    {
        return a.shared == b.shared || a.rows() == b.rows();
    }

private:
    std::shared_ptr<std::vector<RideRecord>> shared;

    static const std::vector<RideRecord>& none();
};

} // namespace tarvik
