/*
 * Loads the numbered passenger and vehicle material sets, paints board, bus and seat renderers
 * from them by colour index, and creates passenger figures. The Load calls turn a record's
 * references into plain lists, and the Change calls read those lists through Pick, so a set has to
 * be loaded before anything can be painted from it. CreatePeople takes a figure from the pool, or
 * builds a bare one, then places it, resets it and gives it its colour. That colour is applied by
 * the figure itself and not from the lists held here.
 */
#include "passengers/skin_manager.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/physics/collider.h"
#include "engine/core/log.h"
#include "foundation/pool_manager.h"
#include "passengers/game_res_loader.h"
#include "passengers/move_component.h"
#include "passengers/player_skin.h"

namespace {

std::string LastPart(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives one entry per reference, in the same order, so a colour index means the same in the list
// as in the record.
template <class List>
SkinManager::MaterialList Resolve(const List& refs) {
  SkinManager::MaterialList out;
  out.reserve(refs.size());
  for (auto& r : refs) out.push_back(r.shared());
  return out;
}

const engine::Vec3 kFigureLocalPos{-0.21f, 0.00576f, -0.02f};
const engine::Vec3 kFigureLocalEuler{9, 90, 0};
constexpr float kFirstModelScale = 1.8947f;

}  // namespace

void SkinManager::LoadPeopleResources() {
  const std::string path = "Skins/People/MaterialsData_" + std::to_string(peopleSkinNumber);
  _materialsData = engine::LoadRecord<SkinMaterialsData>(path);
  if (!_materialsData) {
    engine::Log::Errorf("SkinManager: passenger set {} did not load; the figures keep their own colours", path);
    return;
  }
  engine::Log::Info("加载小人皮肤材质" + LastPart(path));
  _skins = Resolve(_materialsData->materials);
  _outlineSkins = Resolve(_materialsData->oulineMaterials);
  _graySkin = _materialsData->graymaterial.shared();
}

// CreatePeople raises these counts and nothing here lowers them, so they tell how many figures
// were made since the last Init, not how many are still on the board.
void SkinManager::Init() {
  for (SkinType t : {SkinType::Blue, SkinType::Yellow, SkinType::Red, SkinType::Green, SkinType::Purple,
                     SkinType::Pink})
    SkinCount[t] = 0;
}

void SkinManager::LoadBusResources() {
  const std::string path = "Skins/Vehicle/VehicleSkinData_" + std::to_string(busTypeNumber);
  // Loaded into a local first, so a failed load leaves the previous set and its bus template in
  // use.
  auto set = engine::LoadRecord<VehicleSkinMaterialsData>(path);
  if (!set) {
    engine::Log::Errorf("SkinManager: vehicle set {} did not load; the previous set stays", path);
    return;
  }
  // Has to be worked out before the new set replaces the old one, or the path would be compared
  // with itself. The live template is part of the test: if it is gone, or could not be made last
  // time, the same path builds it again.
  const bool sameTemplate = _vehicleSkin && _vehicleSkin->templates.path == set->templates.path && _busTemplate;
  _vehicleSkin = std::move(set);
  _seats = Resolve(_vehicleSkin->SeatMaterials);
  _buses = Resolve(_vehicleSkin->VehicleMaterials);
  if (!sameTemplate) {
    if (engine::GameObject* old = _busTemplate.get()) engine::DestroyImmediate(old);
    _busTemplate = nullptr;
    if (engine::Template* tmpl = _vehicleSkin->templates.get())
      _busTemplate = GameResLoader::InstantiateInactive(*tmpl, &gameObject());
  }
  engine::Log::Info("加载bus皮肤材质" + LastPart(path));
}

void SkinManager::GetPeopleDataInfo(bool isisSpecial, engine::Vec3& localPos, engine::Vec3& scale,
                                    engine::Vec3& rotate) const {
  localPos = kFigureLocalPos;
  rotate = kFigureLocalEuler;
  PoolManager* pool = PoolManager::Instance();
  const bool firstModel = pool && pool->key == 1;
  // The enlargement is for ordinary figures while the pool's key is 1. Such a figure gets 1.8947 *
  // kBoardFigureScale; a special one, or one under another key, or without a pool, gets
  // kBoardFigureScale alone.
  const float s = (firstModel && !isisSpecial ? kFirstModelScale : 1.0f) * kBoardFigureScale;
  scale = {s, s, s};
}

engine::GameObject* SkinManager::MakeBareFigure(engine::Transform* parent) {
  // Without a pool (board tools and their tests) a plain figure stands in:
  // the board's fields and links work, it just has no look.
  if (!warnedNoPool_) {
    warnedNoPool_ = true;
    engine::Log::Warning("SkinManager.CreatePeople: no figure from the pool; plain figures stand in");
  }
  engine::GameObject* figure = engine::GameObject::Create("Player", parent ? &parent->gameObject() : nullptr);
  figure->SetTag("Player");
  // The tap ray finds the figure through its own trigger collider.
  auto* body = figure->AddComponent<engine::BoxCollider>();
  body->isTrigger = true;
  body->size = {0.6f, 1.6f, 0.6f};
  // Half of the 1.6 height, so the box stands on the figure's origin and reaches from 0 to 1.6.
  body->center = {0, 0.8f, 0};
  // Added after the collider, so the collider is already on the figure for MoveComponent to find.
  figure->AddComponent<MoveComponent>();
  return figure;
}

engine::GameObject* SkinManager::CreatePeople(SkinType skinType, engine::Transform* parent, bool isSpecial,
                                              bool isGray) {
  PoolManager* pool = PoolManager::Instance();
  engine::GameObject* figure = pool ? pool->GetPeople(parent, isSpecial) : nullptr;
  // Covers both a missing pool and a pool that returns no figure.
  if (!figure) figure = MakeBareFigure(parent);

  const PlayerSkin* skin = figure->GetComponentInChildren<PlayerSkin>(true);
  engine::Vec3 pos, scale, euler;
  // The scale follows the flag on the model that was actually handed out, not the isSpecial
  // argument. A figure without a PlayerSkin counts as ordinary.
  GetPeopleDataInfo(skin && skin->isSpecial, pos, scale, euler);
  figure->SetActive(true);
  figure->SetParent(parent ? &parent->gameObject() : nullptr, true);
  engine::Transform& t = figure->transform();
  // The pose is local, so it is written after the new parent is set; a pooled figure may still
  // carry the pose of its last use.
  t.SetLocalPosition(pos);
  t.SetLocalEulerAngles(euler);
  t.SetLocalScale(scale);
  figure->SetName("Player");

  MoveComponent* mc = figure->GetComponent<MoveComponent>();
  if (!mc) {
    engine::Log::Errorf("SkinManager.CreatePeople: figure \"{}\" has no MoveComponent", figure->name());
    // The figure is still returned, placed and active, but it has no colour and is not counted.
    return figure;
  }
  // Runs before the fields below are filled, so whatever it resets cannot undo them.
  mc->Init();
  mc->skinType = skinType;
  mc->special = isSpecial ? 1 : 0;
  if (engine::Collider* c = mc->GetCollider()) c->SetEnabled(true);
  mc->IsCanOperable = true;
  // Takes the cell nearest to where the figure stands, so parent and pose must be final by now.
  mc->InitPos();
  SkinCount[skinType] = SkinCount[skinType] + 1;
  // A gray figure still has its real colour in skinType and is counted under it.
  if (isGray) mc->SetGray();
  else mc->SetSkinMat(skinType);
  return figure;
}

// A list of 6 accepts indices 0 to 5; anything else, including any index before the set is loaded,
// is logged and gives null. A null entry inside the list is returned without a log line, so
// callers test the result in either case.
std::shared_ptr<engine::Material> SkinManager::Pick(const MaterialList& list, int index, const char* what) const {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Errorf("SkinManager: no {} material {}", what, index);
    return nullptr;
  }
  return list[static_cast<size_t>(index)];
}

void SkinManager::ChangeBus(int colorIndex, int matIndex, engine::Renderer* renderer) {
  auto m = Pick(_buses, colorIndex, "vehicle");
  if (!renderer || !m) return;
  MaterialList slots = renderer->sharedMaterials();
  if (matIndex < 0 || matIndex >= static_cast<int>(slots.size())) {
    engine::Log::Errorf("SkinManager.ChangeBus: \"{}\" has no slot {}", renderer->gameObject().name(), matIndex);
    return;
  }
  // The change is made in a copy of the slot list, which is then set as a whole; the other slots
  // keep their materials.
  slots[static_cast<size_t>(matIndex)] = std::move(m);
  renderer->SetSharedMaterials(std::move(slots));
}

void SkinManager::ChangeBus(int colorIndex, int matIndex, const std::vector<engine::Renderer*>& renderers) {
  // Null renderers are skipped by the single version. A bad colour index is logged once per entry,
  // as the lookup comes first.
  for (engine::Renderer* r : renderers) ChangeBus(colorIndex, matIndex, r);
}

void SkinManager::ChangeBoard(int colorIndex, int matIndex, engine::Renderer* renderer) {
  auto m = Pick(_skins, colorIndex, "passenger");
  if (!renderer || !m) return;
  // Works on the renderer's own materials, where ChangeBus uses the shared list.
  MaterialList slots = renderer->materials();
  if (matIndex < 0 || matIndex >= static_cast<int>(slots.size())) {
    engine::Log::Errorf("SkinManager.ChangeBoard: \"{}\" has no slot {}", renderer->gameObject().name(), matIndex);
    return;
  }
  slots[static_cast<size_t>(matIndex)] = std::move(m);
  renderer->SetMaterials(std::move(slots));
  renderer->materials();  // the board keeps its own copy of the colour too
}

void SkinManager::ChangeBoard(int colorIndex, int matIndex, const std::vector<engine::Renderer*>& renderers) {
  for (engine::Renderer* r : renderers) ChangeBoard(colorIndex, matIndex, r);
}

void SkinManager::ChangeSeat(int index, engine::Renderer* seatRender) {
  auto m = Pick(_seats, index, "seat");
  // There is no slot argument here, so no range check is needed beyond the one on the colour
  // index.
  if (seatRender && m) seatRender->SetMaterial(std::move(m));
}

std::shared_ptr<engine::Material> SkinManager::GetColorIndexMaterial(int colorIndex) const {
  return Pick(_skins, colorIndex, "passenger");
}

void SkinManager::Serialize(engine::FieldVisitor& v) {
  Mirot_MonoSingleton<SkinManager>::Serialize(v);
  // The two numbers choose which sets the Load calls read; the material lists are rebuilt from
  // them and are not stored here.
  engine::Field(v, "peopleSkinNumber", peopleSkinNumber);
  engine::Field(v, "busTypeNumber", busTypeNumber);
}
