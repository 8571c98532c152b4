#pragma once
// Filling the slots of the game's tables of hooks and peers, each from its subsystem's
// `install()`, which the game runs in order at every boot (see game/game.cpp).
//
// A slot that holds nothing takes the value; a slot that holds this same value keeps it (a
// later boot installs again); a slot that holds another value is filled twice, which in
// dev, test and sanitizer builds stops the program with the slot's name (release keeps the
// first value).
#include <functional>
#include <string>

#include "platform/runtime/kind.hpp"

namespace pelg {

template <class F>
bool fill_slot(F*& slot, F* value, const char* name) {
    if (slot == value) return true;
    if (slot) {
        registration_refused(std::string("the hook ") + name + " is filled twice");
        return false;
    }
    slot = value;
    return true;
}

template <class R, class... A>
bool fill_slot(std::function<R(A...)>& slot, R (*value)(A...), const char* name) {
    if (slot) {
        auto* held = slot.template target<R (*)(A...)>();
        if (held && *held == value) return true;
        registration_refused(std::string("the hook ") + name + " is filled twice");
        return false;
    }
    slot = value;
    return true;
}

}  // namespace pelg
