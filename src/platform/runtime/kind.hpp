#pragma once
// Entity kinds: each has a fixed number and a name, an optional parent kind, the
// handler-less groups it belongs to (`move`, `rigid`, ...), the kinds whose contact
// runs its collision handler, and a table of its own fields by name (for traces and
// tests). Plan cells, stat rows and drop lists create entities by number.
#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/runtime/real.hpp"
#include "platform/storage/value.hpp"

namespace pelg {

class Entity;
using KindNumber = int;
inline constexpr KindNumber no_kind = -1;
// The most kinds (and groups) the program can hold; kinds are numbered below it. The
// game's own blocks end below 2100; the tests' stand-ins have the block from 9000 up
// (`ids/kind_ranges.hpp`).
inline constexpr int max_kinds = 9200;

struct FieldAccess {
    std::string name;
    std::function<Value(const Entity&)> get;
    std::function<void(Entity&, const Value&)> set;
};

// A named field of a kind, read and written through its member pointer.
template <class T, class M>
FieldAccess field(std::string name, M T::*member) {
    FieldAccess f;
    f.name = std::move(name);
    f.get = [member](const Entity& e) -> Value {
        const M& v = static_cast<const T&>(e).*member;
        if constexpr (std::is_same_v<M, bool>) return Value(v ? 1.0 : 0.0);
        else if constexpr (std::is_arithmetic_v<M>) return Value(static_cast<double>(v));
        else if constexpr (std::is_convertible_v<M, std::string>) return Value(std::string(v));
        else return Value(static_cast<double>(v.value()));  // ids and refs
    };
    f.set = [member](Entity& e, const Value& v) {
        M& m = static_cast<T&>(e).*member;
        if constexpr (std::is_same_v<M, bool>) m = v.number() != 0;
        else if constexpr (std::is_integral_v<M>) m = whole_as<M>(v.number());
        else if constexpr (std::is_arithmetic_v<M>) m = static_cast<M>(v.number());
        else if constexpr (std::is_convertible_v<M, std::string>) m = v.text();
    };
    return f;
}

struct KindOptions {
    std::vector<KindNumber> groups;    // handler-less groups the kind belongs to
    std::vector<KindNumber> collides;  // kinds (or groups) whose contact runs on_collision
    std::vector<FieldAccess> fields;   // its own fields by name
};

struct KindInfo {
    KindNumber number = no_kind;
    std::string name;
    KindNumber parent = no_kind;
    bool is_group = false;
    KindOptions options;
    std::function<std::unique_ptr<Entity>()> make;  // empty for groups

    // Filled when the table is complete: every kind this one counts as (itself, its
    // parents, its groups and theirs).
    std::bitset<max_kinds> is_a;
    std::vector<KindNumber> lineage;       // the same, as a list
    std::vector<KindNumber> collides_all;  // own and inherited collision partners
    const FieldAccess* find_field(std::string_view name) const;
};

// A registration refused because its number, name or slot is taken. In the dev, test and
// sanitizer builds it stops the program with the message (which names both parties); in
// the release build it only returns, and the registration is refused quietly.
void registration_refused(const std::string& message);

class KindTable {
public:
    // False if the number or name is taken by another kind (which `registration_refused`
    // reports); the same kind registered again is refused without a report.
    bool add(KindInfo info);
    const KindInfo* find(KindNumber n) const;
    const KindInfo* find(std::string_view name) const;
    // Resolves parents and groups; runs again by itself after a later registration.
    void finalize();
    bool is_a(KindNumber kind, KindNumber ancestor) const;
    const std::vector<KindNumber>& numbers() const { return numbers_; }

private:
    friend class Runtime;
    std::vector<std::unique_ptr<KindInfo>> by_number_ = std::vector<std::unique_ptr<KindInfo>>(max_kinds);
    std::unordered_map<std::string, KindNumber> by_name_;
    std::vector<KindNumber> numbers_;
    bool dirty_ = true;
};

KindTable& kinds();

// The number of the kind of that name, or no_kind while this build has none.
KindNumber kind_number(std::string_view name);
// A kind a table names by number, or when the table leaves it unset (no_kind) the kind
// of that name: how parts of the game name kinds that other parts build later.
KindNumber kind_number(KindNumber set, std::string_view name);
// The kind (or group) that a name or a number in a text gives ("player", "13"), as the
// command line and the script name them; nothing while this build has none.
const KindInfo* kind_named(std::string_view name_or_number);

// Registers entity kind T (a class with a `static constexpr KindNumber kind_number`, or a
// `static const` one defined in its .cpp, and
// `static constexpr const char* kind_name`), whose parent kind is the class P (Entity
// for none). Used once per kind at namespace scope in the kind's own .cpp:
//   static const bool registered = register_kind<Tile, Entity>({.groups = {...}});
template <class T, class P>
bool register_kind(KindOptions options = {}) {
    KindInfo info;
    info.number = T::kind_number;
    info.name = T::kind_name;
    if constexpr (!std::is_same_v<P, Entity>) info.parent = P::kind_number;
    info.options = std::move(options);
    info.make = [] { return std::unique_ptr<Entity>(new T()); };
    return kinds().add(std::move(info));
}

// Registers a handler-less group that kinds declare and queries name like kinds.
bool register_group(KindNumber number, std::string name);

}  // namespace pelg
