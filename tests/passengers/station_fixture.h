/*
 * Builds a complete station hierarchy in code, so that tests need no scene or asset files.
 * BuildStation creates the root inactive, adds the requested station type, fills in its points,
 * boards and city texts, and activates the root last. StationParts hands back the objects a test
 * wants to inspect, while the station itself is the return value. TempDir and ConfigWithData give
 * the engine a data folder that disappears with the TempDir object, so that object has to outlive
 * the engine using it.
 */
#pragma once
// A station built in code for the station tests: four points along a
// street, a boarding point, two board renderers and a replace renderer, a
// city board with its two texts, and (for the launcher) the doors and the
// platform at their closed positions.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "passengers/level_bus_station.h"
#include "passengers/level_bus_station_city_board.h"
#include "passengers/level_bus_station_launcher.h"
#include "vehicles/test_vehicle.h"
#include "vehicles/vehicle_types.h"

namespace station_test {

// A preference folder of its own, so that saved city names never leak between runs.
class TempDir {
 public:
  // mkdtemp replaces the six X characters in place, which is why the pattern is a mutable string,
  // and it also creates the folder. On failure it returns null and dir_ stays empty.
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "colourbus_station_XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) dir_ = made;
  }
  ~TempDir() {
    // The error_code form keeps remove_all from throwing out of a destructor. An empty dir_ means
    // no folder was made, so nothing is removed.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  // A copy would hold the same path, and whichever object died first would delete the folder under
  // the other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return dir_; }

 private:
  std::string dir_;
};

inline engine::EngineConfig ConfigWithData(const TempDir& data) {
  engine::EngineConfig c;
  c.dataDir = data.path();
  return c;
}

inline std::shared_ptr<engine::Material> Mat(std::string name) { return std::make_shared<engine::Material>(std::move(name)); }

// Plain pointers that own nothing; they are good only as long as the station's objects exist.
struct StationParts {
  engine::GameObject* root = nullptr;
  engine::MeshRenderer* boardA = nullptr;
  engine::MeshRenderer* boardB = nullptr;
  engine::MeshRenderer* stripe = nullptr;  // replace renderer, slot 2
  CityBoard* city = nullptr;
};

// Point positions: last (-12, 0, 8), next (-5, 0, 8), current (0, 0, 8), exit (14, 0, 8).
template <class Station>
Station* BuildStation(StationParts& parts, engine::Vec3 nextAt = {-5, 0, 8}) {
  engine::GameObject* root = engine::GameObject::Create("LV1");
  // Inactive while the references are filled in, so that code run on activation finds them set.
  // Activating earlier would expose a half-wired station.
  root->SetActive(false);
  auto* station = root->AddComponent<Station>();
  engine::GameObject* pts = engine::GameObject::Create("Points", root);
  // Only the second point can be moved by the caller. The order here becomes the order of
  // station->points: 0 last, 1 next, 2 current, 3 exit.
  const engine::Vec3 at[4] = {{-12, 0, 8}, nextAt, {0, 0, 8}, {14, 0, 8}};
  const char* names[4] = {"Last", "Next", "Current", "Exit"};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* p = engine::GameObject::Create(names[i], pts);
    p->transform().SetLocalPosition(at[i]);
    station->points.emplace_back(&p->transform());
  }
  engine::GameObject* boarding = engine::GameObject::Create("BoardingPoint", root);
  boarding->transform().SetLocalPosition({0, 0, 6.5f});
  station->boardingPoint = &boarding->transform();

  // Gives each slot its own named material, such as BoardA_slot1, so a test can tell which slot
  // was replaced and which was left.
  auto board = [&](const char* name, int slots) {
    auto* r = engine::GameObject::Create(name, root)->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> list;
    for (int i = 0; i < slots; ++i) list.push_back(Mat(std::string(name) + "_slot" + std::to_string(i)));
    r->SetSharedMaterials(list);
    return r;
  };
  parts.boardA = board("BoardA", 2);
  parts.boardB = board("BoardB", 2);
  parts.stripe = board("Stripe", 3);
  station->BoradRenders = {parts.boardA, parts.boardB};
  // The number is a slot index, so Stripe needs at least the three materials it was built with for
  // slot 2 to exist.
  station->boardRepleceRenders = {{parts.stripe, 2}};

  engine::GameObject* cityObj = engine::GameObject::Create("CityBoard", root);
  parts.city = cityObj->AddComponent<CityBoard>();
  parts.city->boardRander = cityObj->AddComponent<engine::MeshRenderer>();
  parts.city->fromTextMesh = engine::GameObject::Create("From", cityObj)->AddComponent<engine::TextMesh>();
  parts.city->toTextMesh = engine::GameObject::Create("To", cityObj)->AddComponent<engine::TextMesh>();

  // if constexpr drops this block for other station types, which need not have the door and
  // platform members. It holds for LauncherStation itself and for types derived from it.
  if constexpr (std::is_base_of_v<LauncherStation, Station>) {
    engine::GameObject* launcher = engine::GameObject::Create("Launcher", root);
    // Same spot as the current point. The doors and the platform are children, so their positions
    // below are offsets from here.
    launcher->transform().SetLocalPosition({0, 0, 8});
    auto part = [&](const char* name, engine::Vec3 local) {
      engine::GameObject* g = engine::GameObject::Create(name, launcher);
      g->transform().SetLocalPosition(local);
      return &g->transform();
    };
    // The closed offsets come from the station's own constants, so the fixture follows if they
    // change.
    station->doorLTran = part("DoorL", {LauncherStation::kDoorLClosed, 0, 0});
    station->doorRTran = part("DoorR", {LauncherStation::kDoorRClosed, 0, 0});
    station->centerTran = part("Center", {0, LauncherStation::kCenterUp, 0});
  }
  parts.root = root;
  // Comes after the last reference is set; see the inactive root above.
  root->SetActive(true);
  return station;
}

}  // namespace station_test
