/*
 * Registers the squirrel, bird and ferret as entity kinds at start-up, each exposing its hop's
 * `height` and `z_speed` by name.
 */
#include "worlds/forest/forest_thieves.hpp"

namespace pelg::worlds {

namespace {

template <class T>
bool register_thief() {
    return register_kind<T, Entity>({.fields = {field("height", &T::height), field("z_speed", &T::z_speed)}});
}

const bool registered =
    register_thief<ForestSquirrel>() && register_thief<ForestBird>() && register_thief<ForestFerret>();

}  // namespace

}  // namespace pelg::worlds
