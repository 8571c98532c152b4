#pragma once
// The level flow's screens around a level: the level start, the goal line, the level end
// and the status display. `install` hands them to the hero and the level controller; the
// game runs it at every boot (frame/game.cpp).
namespace pelg::levelflow {

void install();

}  // namespace pelg::levelflow
