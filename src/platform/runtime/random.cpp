/*
 * Yields one repeatable stream of numbers from a seed. `seed_with` fills the four state words, and
 * the other draws come from `next_u64`, so an extra or missing draw shifts what follows.
 */
#include "platform/runtime/random.hpp"

namespace pelg {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::seed_with(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // The four outputs differ from one another, so the state cannot be all zeros, which the
    // generator would never leave.
    for (auto& s : s_) s = splitmix64(x);
}

std::uint64_t Random::next_u64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::real() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

long long Random::whole(long long lo, long long hi) {
    if (hi < lo) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    if (span == 0) return static_cast<long long>(next_u64());  // the whole 64-bit range
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % span);
    // The limit is a multiple of the span. For 1 to 6 the span is 6 and the top four 64-bit values
    // are drawn again, so each remainder comes from equally many.
    std::uint64_t r;
    do {
        r = next_u64();
    } while (r >= limit);
    return lo + static_cast<long long>(r % span);
}

Random& rng() {
    static Random generator;
    return generator;
}

}  // namespace pelg
