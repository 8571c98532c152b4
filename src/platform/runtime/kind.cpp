/*
 * Keeps the one table of entity kinds and groups, which registrations fill and the runtime reads.
 * `add` accepts a kind under a free number and name; `finalize` then works out each kind's
 * ancestry and its inherited collision partners. Ancestry tests and field lookups read those
 * results, so they need a `finalize` after the latest registration. Lookups by name go through the
 * number to the stored entry.
 */
#include "platform/runtime/kind.hpp"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace pelg {

void registration_refused(const std::string& message) {
#if defined(PELG_LOUD_REGISTRATION)
    std::fprintf(stderr, "registration refused: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
#else
    (void)message;
#endif
}

const FieldAccess* KindInfo::find_field(std::string_view name) const {
    // The lineage runs from the kind itself to its parent line and then its groups, so a kind's
    // own field hides an inherited one of the same name. Before `finalize` the lineage is empty
    // and nothing is found.
    for (KindNumber k : lineage) {
        const KindInfo* info = kinds().find(k);
        if (!info) continue;
        for (const auto& f : info->options.fields)
            if (f.name == name) return &f;
    }
    return nullptr;
}

bool KindTable::add(KindInfo info) {
    // The range check comes first because the number indexes `by_number_` below.
    if (info.number < 0 || info.number >= max_kinds) {
        registration_refused("kind " + std::to_string(info.number) + " `" + info.name + "` is out of range");
        return false;
    }
    const KindInfo* same_number = by_number_[info.number].get();
    auto same_name = by_name_.find(info.name);
    if (same_number && same_number->name == info.name) return false;  // the same kind again
    if (same_number) {
        registration_refused("kind " + std::to_string(info.number) + " `" + info.name + "`: the number is taken by `" +
                             same_number->name + "`");
        return false;
    }
    if (same_name != by_name_.end()) {
        registration_refused("kind " + std::to_string(info.number) + " `" + info.name +
                             "`: the name is taken by kind " + std::to_string(same_name->second));
        return false;
    }
    // The name and number are copied out before the entry is moved into the table.
    by_name_.emplace(info.name, info.number);
    numbers_.push_back(info.number);
    by_number_[info.number] = std::make_unique<KindInfo>(std::move(info));
    dirty_ = true;
    return true;
}

const KindInfo* KindTable::find(KindNumber n) const {
    if (n < 0 || n >= max_kinds) return nullptr;
    return by_number_[n].get();
}

const KindInfo* KindTable::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : find(it->second);
}

void KindTable::finalize() {
    if (!dirty_) return;
    dirty_ = false;
    // Walks parents and groups; a loop in the table (a kind its own ancestor) stops at
    // the repeated kind instead of running forever.
    std::function<void(KindNumber, KindInfo&)> gather = [&](KindNumber k, KindInfo& into) {
        const KindInfo* info = find(k);
        if (!info || into.is_a.test(k)) return;
        // Marked before going further, so a group reached through both the parent and the kind
        // itself is listed once.
        into.is_a.set(k);
        into.lineage.push_back(k);
        if (info->parent != no_kind) gather(info->parent, into);
        for (KindNumber g : info->options.groups) gather(g, into);
    };
    for (KindNumber n : numbers_) {
        KindInfo& info = *by_number_[n];
        info.is_a.reset();
        info.lineage.clear();
        gather(n, info);
        info.collides_all.clear();
        for (KindNumber k : info.lineage) {
            const KindInfo* a = find(k);
            if (!a) continue;
            for (KindNumber c : a->options.collides) {
                bool seen = false;
                for (KindNumber have : info.collides_all) seen = seen || have == c;
                if (!seen) info.collides_all.push_back(c);
            }
        }
    }
}

bool KindTable::is_a(KindNumber kind, KindNumber ancestor) const {
    const KindInfo* info = find(kind);
    // `bitset::test` throws for a position past the end, so the ancestor's range is checked first.
    return info && ancestor >= 0 && ancestor < max_kinds && info->is_a.test(ancestor);
}

KindTable& kinds() {
    // Built on first use, so registrations at namespace scope in other files find it ready
    // whatever order they run in.
    static KindTable table;
    return table;
}

KindNumber kind_number(std::string_view name) {
    const KindInfo* k = kinds().find(name);
    return k ? k->number : no_kind;
}

KindNumber kind_number(KindNumber set, std::string_view name) { return set != no_kind ? set : kind_number(name); }

const KindInfo* kind_named(std::string_view name_or_number) {
    if (const KindInfo* k = kinds().find(name_or_number)) return k;
    int n = 0;
    const char* end = name_or_number.data() + name_or_number.size();
    auto [p, ec] = std::from_chars(name_or_number.data(), end, n);
    // The whole text must be the number: "13" is looked up as 13, while "13a" gives nothing.
    if (ec == std::errc() && p == end) return kinds().find(n);
    return nullptr;
}

bool register_group(KindNumber number, std::string name) {
    KindInfo info;
    info.number = number;
    info.name = std::move(name);
    info.is_group = true;
    return kinds().add(std::move(info));
}

}  // namespace pelg
