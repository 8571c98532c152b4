#pragma once
// The hero (`player`) as the walker he is: for the units that read only his position and
// his walk, flight and fight fields, or end his fight, so that a change to the hero's own
// fields and handlers (hero/hero.hpp) does not rebuild them.
#include "board/walker.hpp"

namespace pelg::hero {

// The hero, or nothing: the entity `the_hero()` gives.
board::Walker* hero_walker();

}  // namespace pelg::hero
