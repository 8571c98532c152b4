#pragma once
// The level flow: the quest model and the screens around a level (the level start, the
// goal line, the level end and the status display). `install` hands the judging and the
// screens to the hero and the level controller, and the quest model to the screens; the
// game runs it at every boot (game/game.cpp).
namespace pelg::levelflow {

void install();

}  // namespace pelg::levelflow
