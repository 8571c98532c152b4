#pragma once
// The game's one random generator (xoshiro256**, seeded through splitmix64), so a run
// replays exactly from its seed on every machine: no standard-library distributions.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace pelg {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { seed_with(seed); }

    void seed_with(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t next_u64();
    // A real from [0, 1).
    double real();
    // A real from [0, x).
    double real(double x) { return real() * x; }
    // A real from [lo, hi).
    double real_range(double lo, double hi) { return lo + real() * (hi - lo); }
    // A whole number from lo to hi, both ends included (the ends may come in either order).
    long long whole(long long lo, long long hi);
    // A whole number from 0 to n, both ends included.
    long long whole(long long n) { return whole(0, n); }

    // One of the listed values, each entry equally likely (a value listed twice is twice as likely).
    template <class T>
    T choose(std::initializer_list<T> options) {
        auto it = options.begin() + whole(0, static_cast<long long>(options.size()) - 1);
        return *it;
    }
    template <class T>
    const T& choose(const std::vector<T>& options) {
        return options[static_cast<std::size_t>(whole(0, static_cast<long long>(options.size()) - 1))];
    }
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(whole(0, static_cast<long long>(i) - 1));
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    std::uint64_t s_[4]{};
    std::uint64_t seed_ = 1;
};

// The one generator of the program, seeded at start-up and at each level begin.
Random& rng();

}  // namespace pelg
