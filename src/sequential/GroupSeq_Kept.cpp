// What the group-sequential engine keeps between its calls, and the scopes that say what a
// computation may take from it (GroupSeq_Kept.h).
#include "sequential/GroupSeq_Kept.h"

namespace GroupSeq {

namespace {

// The series scopes alive (SeriesOfSizes).
thread_local int seriesScopes = 0;

// The stores, and the life of the design module's State they belong to.
struct KeptForALife {
    long life = 0;
    kept::Stores stores;
};
thread_local KeptForALife keptForALife;

}  // namespace

bool InSeriesOfSizes() {
    return seriesScopes > 0;
}

SeriesOfSizes::SeriesOfSizes() {
    ++seriesScopes;
}

SeriesOfSizes::SeriesOfSizes(SeriesOfSizes&& other) noexcept : owns_(other.owns_) {
    other.owns_ = false;
}

SeriesOfSizes& SeriesOfSizes::operator=(SeriesOfSizes&& other) noexcept {
    if (this != &other) {
        if (owns_) --seriesScopes;
        owns_ = other.owns_;
        other.owns_ = false;
    }
    return *this;
}

SeriesOfSizes::~SeriesOfSizes() {
    if (owns_) --seriesScopes;
}

// Each side of a comparison of the integration with its plain twin runs its own: the
// integrations kept go whenever the path changes.
platform::FastPath FastIntegration{[] { kept::Kept().searched.Forget(); }};

void ResetBoundaryCache() {
    keptForALife.stores.Forget();
}

namespace kept {

Stores& Kept() {
    const long life = StateLife();
    if (keptForALife.life != life) {
        keptForALife.stores.Forget();
        keptForALife.life = life;
    }
    return keptForALife.stores;
}

std::size_t SearchedHash::operator()(const SearchedKey& key) const {
    // Each word mixed in through splitmix64's finaliser: keys differ in the low bits of their
    // doubles, which every bit of the hash must feel.
    std::uint64_t h = 0;
    for (const std::uint64_t v : key) {
        h = (h ^ v) + 0x9e3779b97f4a7c15ULL;
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
        h ^= h >> 31;
    }
    return static_cast<std::size_t>(h);
}

const Crossing* Searched::Find(const SearchedKey& key) const {
    const auto found = map_.find(key);
    return found == map_.end() ? nullptr : &found->second;
}

void Searched::Keep(const SearchedKey& key, const Crossing& c) {
    if (order_.size() < kKept) {
        order_.push_back(key);
    } else {
        map_.erase(order_[next_]);
        order_[next_] = key;
        next_ = (next_ + 1) % kKept;
    }
    map_.emplace(key, c);
}

void Searched::Forget() {
    map_.clear();
    order_.clear();
    next_ = 0;
}

}  // namespace kept
}  // namespace GroupSeq
