#pragma once
// The steps the vehicles without seat renderers share when a passenger's
// seated figure appears on them (magic carpet, flying sword, motorbike):
// take a pooled seated figure, pose it on its seat point with the seat
// sparkle, pop it in, and hand the figures back. Also the two calls such a
// vehicle makes out: the remaining-passenger count and the drive-off request,
// and the seat marking of the vehicles that do have seat renderers.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "passengers/skin_type.h"
#include "vehicles/vehicle_type.h"

namespace engine {
class Renderer;
}

namespace RiderSeating {

constexpr float kPopInDuration = 0.4f;
// The other figure models are built 1.89 times the first one's size.
constexpr float kModelSizeRatio = 1.89f;
constexpr float kSeatEffectHeight = 0.5f;

// A seated figure from the pool under `owner`: bandages hidden, activated,
// coloured, parented to `seatPoint` at zero scale, position and angles, with
// the seat sparkle half a unit above the seat. None (and an error line) when
// there is no seat point or no figure.
engine::GameObject* TakeSeatFigure(engine::Transform& owner, engine::Transform* seatPoint, bool isSpecial,
                                   SkinType colour);

// Plays `state` on the figure's animator (on it or below it).
void PlayState(engine::GameObject& figure, std::string_view state);

// The bandages of a passenger boarded from the waiting area, for this kind,
// then the figure is put back to zero scale, position and angles.
void ShowBandages(engine::GameObject& figure, VehicleType type);

// `base` for the first model, `base` / 1.89 for the others.
float TargetScale(const engine::GameObject& figure, float base);

// Scales the figure from 0 to `target` in 0.4 s (out-bounce), then calls
// `done` if the figure still exists; asks for a selection haptic at once.
void PopIn(engine::GameObject& figure, float target, std::function<void(engine::GameObject&)> done);

// Plays `state` (when not empty) on each figure, then hands it to the seated
// pool; the list is emptied.
void ReturnFigures(std::vector<engine::Ref<engine::GameObject>>& figures, std::string_view state = {});

// Seat materials of a skin set's seat list: a free seat, a taken one.
constexpr int kSeatFree = 0;
constexpr int kSeatTaken = 1;
// Gives the seat renderer the seat material `state`; nothing without a seat
// or a skin manager.
void MarkSeat(int state, engine::Renderer* seat);

// The calls every seating vehicle makes out (SeatedVehicleLinks): one
// passenger fewer left in the level; the vehicle is full and standing.
void SubPeople();
void DriveBus(std::string_view vehicleName);

}  // namespace RiderSeating
