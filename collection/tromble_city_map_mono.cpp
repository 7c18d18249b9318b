/*
 * Keeps the saved journey through the cities and draws it as stations, arcs and one moving marker.
 * The saved count of lit stations leads: setting it also rewrites the two city names of the
 * current leg from the sorted city list, which is read on first use and then kept. Awake has to
 * run before any lighting, because it sorts the scene's stations by that list and builds the arcs,
 * so that arc i joins stations i and i + 1. LightCityEffect saves the new count first and then
 * chains its animations through completion callbacks.
 */
#include "collection/tromble_city_map_mono.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/assets/template.h"
#include "engine/tween/tween_transform.h"
#include "collection/city_map_canvas.h"
#include "foundation/game_services.h"
#include "foundation/json_list_helper.h"

namespace {

constexpr const char* kLightKey = "CITY_LIGHT";
constexpr const char* kFromKey = "CITY_CURR_NAME";
constexpr const char* kToKey = "CITY_TO_NAME";
constexpr const char* kStartCity = "杭州";
constexpr const char* kCityAsset = "CityMapData";

// No value means the asset has not been read yet, while an empty vector means it was read and gave
// no cities. The difference keeps a failed load from being repeated on each request.
std::optional<std::vector<TrombleCityMapPointData>>& CityList() {
  static std::optional<std::vector<TrombleCityMapPointData>> list;
  return list;
}

// A stable sort by order: a strict weak order, so equal orders are fine and
// keep the asset's sequence.
template <class T, class OrderOf>
void SortByOrder(std::vector<T>& items, OrderOf orderOf) {
  std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return orderOf(a) < orderOf(b); });
}

}  // namespace

namespace BezierMath {

engine::Vec3 QuadraticPoint(float t, engine::Vec3 start, engine::Vec3 center, engine::Vec3 end) {
  const float u = 1 - t;
  return start * (u * u) + center * (2 * t * u) + end * (t * t);
}

}  // namespace BezierMath

// ---- the journey ----

int TrombleCityMapMono::TrombleLightCityCount() {
  // The bounds are applied on reading, so a saved 0 or negative count comes back as 1 and lit - 1
  // is a valid lower index for TrombleUpdateCityInfo.
  return engine::ClampSaved(kLightKey, GameServices::GetSaveStore().GetInt(kLightKey, 1), 1, engine::kMaxSavedCount);
}

void TrombleCityMapMono::TrombleLightCityCount(int value) {
  // Stored before the update, which reads the count back from the store.
  GameServices::GetSaveStore().SetInt(kLightKey, value);
  TrombleUpdateCityInfo();
}

std::string TrombleCityMapMono::TrombleFromCityName() { return GameServices::GetSaveStore().GetString(kFromKey, kStartCity); }
void TrombleCityMapMono::TrombleFromCityName(const std::string& name) { GameServices::GetSaveStore().SetString(kFromKey, name); }
std::string TrombleCityMapMono::TrombleToCityName() { return GameServices::GetSaveStore().GetString(kToKey, kStartCity); }
void TrombleCityMapMono::TrombleToCityName(const std::string& name) { GameServices::GetSaveStore().SetString(kToKey, name); }

void TrombleCityMapMono::TrombleUpdateCityInfo() {
  // With 34 cities, a count of 1 gives list[0] as from and list[1] as to. At 34, from is list[33]
  // and list[34] does not exist, so the to-name stays as the step to 33 left it: also list[33],
  // the last city.
  const int lit = TrombleLightCityCount();
  if (const TrombleCityMapPointData* from = GetCityMapPointData(lit - 1)) TrombleFromCityName(from->cityName);
  if (const TrombleCityMapPointData* to = GetCityMapPointData(lit)) TrombleToCityName(to->cityName);
}

std::vector<TrombleCityMapPointData> TrombleCityMapMono::ParseCityList(std::string_view json) {
  std::vector<TrombleCityMapPointData> list =
      JsonListHelper::FromJson<std::vector<TrombleCityMapPointData>>(json).value_or(std::vector<TrombleCityMapPointData>{});
  // A name stands for one station: a later record of the same name is dropped.
  std::set<std::string> seen;
  // Runs before the sort, so the record that comes first in the asset wins, whatever its order:
  // "A" with order 5 followed by "A" with order 1 keeps order 5. The set is captured by reference
  // because the algorithm may copy the predicate.
  std::erase_if(list, [&](const TrombleCityMapPointData& d) {
    if (seen.insert(d.cityName).second) return false;
    engine::Log::Warningf("city map: city {} is listed twice; the later record is left out", d.cityName);
    return true;
  });
  SortByOrder(list, [](const TrombleCityMapPointData& d) { return d.order; });
  return list;
}

// The reference, and pointers taken from it through GetCityMapPointData, stay valid until
// ForgetCityList empties the cache.
const std::vector<TrombleCityMapPointData>& TrombleCityMapMono::GetCityMapPointDatas() {
  auto& list = CityList();
  if (list) return *list;
  std::vector<TrombleCityMapPointData> read;
  // The loaded document is turned back into text so that the asset passes through the same
  // duplicate check and sort as any other input of ParseCityList.
  if (auto doc = engine::JsonAsset::Load(kCityAsset)) read = ParseCityList(doc->root().dump());
  if (read.empty()) engine::Log::Errorf("city map: no cities in {}; the journey stays at {}", kCityAsset, kStartCity);
  list = std::move(read);
  return *list;
}

// The index is a position in the sorted list, not the record's own index field.
const TrombleCityMapPointData* TrombleCityMapMono::GetCityMapPointData(int index) {
  const auto& list = GetCityMapPointDatas();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(index)];
}

void TrombleCityMapMono::ForgetCityList() { CityList().reset(); }

// ---- a station ----

void TrombleCityMapPoint::SetLight(bool light) {
  isLight = light;
  if (lightImg) lightImg->gameObject().SetActive(light);
}

// isLight is left out: LightPoint sets it again for every station from the count.
void TrombleCityMapPoint::Serialize(engine::FieldVisitor& v) {
  engine::Behaviour::Serialize(v);
  engine::Field(v, "cityMapPointData", cityMapPointData);
  engine::Field(v, "lightImg", lightImg);
}

// ---- an arc ----

CityLinkLine::CityLinkLine(engine::GameObject* line, engine::Vec2 start, engine::Vec2 end, float height,
                           int resolution)
    : lineRenderer(line) {
  engine::Vec3 a{start.x, start.y, 0}, b{end.x, end.y, 0};
  // Stations come in world coordinates, but the dots are placed inside the line object, so both
  // ends are converted to its local space first. The arc's height is therefore added in local
  // units.
  if (line) a = line->transform().InverseTransformPoint(a), b = line->transform().InverseTransformPoint(b);
  BuildArc(a, b, height, resolution);
}

void CityLinkLine::BuildArc(engine::Vec3 start, engine::Vec3 end, float height, int resolution) {
  // Two points are the least that form a segment; the dot placement below reads path[i] and path[i
  // + 1].
  if (resolution < 2) resolution = 2;
  path.assign(static_cast<size_t>(resolution), {});
  const engine::Vec3 s{start.x, start.y, 0}, e{end.x, end.y, 0};
  // The control point lies height above the middle of the chord, but the curve passes only halfway
  // to it: at t = 0.5 the weights are 0.25, 0.5 and 0.25, so a height of 20 lifts the arc by 10.
  const engine::Vec3 center{(s.x + e.x) / 2, (s.y + e.y) / 2 + height, 0};
  for (int i = 0; i < resolution - 1; ++i)
    path[static_cast<size_t>(i)] = BezierMath::QuadraticPoint(static_cast<float>(i) / static_cast<float>(resolution), s, center, e);
  // The loop stops short of t = 1, so the end point is written exactly instead of being sampled.
  path.back() = e;
  if (!lineRenderer) return;
  // The dots spread evenly along the polyline through the path's points.
  std::vector<engine::RectTransform*> dots;
  for (const auto& c : lineRenderer->children())
    if (auto* r = c->GetComponent<engine::RectTransform>()) dots.push_back(r);
  const int n = static_cast<int>(dots.size());
  for (int k = 0; k < n; ++k) {
    // f is the dot's place measured in path segments. With 9 dots and resolution 5, dot 3 gets 3 /
    // 8 * 4 = 1.5, halfway between path[1] and path[2]. A single dot sits at the start, which also
    // avoids dividing by zero.
    const float f = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) * static_cast<float>(resolution - 1) : 0;
    // The last dot has f = resolution - 1. Capping i one lower gives t = 1 there, so it lands on
    // the end point without reading past the path.
    const int i = std::min(static_cast<int>(f), resolution - 2);
    const float t = f - static_cast<float>(i);
    const engine::Vec3 p = path[static_cast<size_t>(i)] * (1 - t) + path[static_cast<size_t>(i) + 1] * t;
    dots[static_cast<size_t>(k)]->SetAnchoredPosition({p.x, p.y});
  }
  engine::Vec3 local = lineRenderer->transform().localPosition();
  lineRenderer->transform().SetLocalPosition({local.x, local.y, -0.2f});
}

// An arc without a line object, as on a map with no template, still holds its path but ignores
// both switches and reports itself as off.
void CityLinkLine::LightOn() {
  if (lineRenderer) lineRenderer->SetActive(true);
}
void CityLinkLine::LightOff() {
  if (lineRenderer) lineRenderer->SetActive(false);
}
bool CityLinkLine::IsOn() const { return lineRenderer && lineRenderer->activeSelf(); }

// ---- the picture ----

void TrombleCityMapMono::Awake() {
  // A second run would instantiate another set of line objects beside the first.
  if (built_) return;
  built_ = true;
  linkCityLines.clear();
  if (localRoot) {
    if (engine::GameObject* g = localRoot->gameObject().Find("LocalPoint/LocalPointText")) _localText = g->GetComponent<engine::Text>();
    if (engine::GameObject* g = localRoot->gameObject().Find("LocalPoint")) _localPoint = g->GetComponent<engine::RectTransform>();
  }
  _dict.clear();
  for (const TrombleCityMapPointData& d : GetCityMapPointDatas()) _dict.emplace(d.cityName, d);
  // Empty references go first, since the loops below dereference each entry.
  std::erase_if(points, [](const engine::Ref<TrombleCityMapPoint>& p) { return !p; });
  for (auto& p : points) {
    auto it = _dict.find(p->cityMapPointData.cityName);
    // Only the order is taken over from the list. A station the list does not know keeps its
    // serialized order and is still sorted by it.
    if (it != _dict.end()) p->cityMapPointData.order = it->second.order;
    else engine::Log::Warningf("city map: station {} is not in {}", p->cityMapPointData.cityName, kCityAsset);
  }
  SortByOrder(points, [](const engine::Ref<TrombleCityMapPoint>& p) { return p->cityMapPointData.order; });
  // Needs the sorted stations, as neighbours in the vector become neighbours on the map. Writing i
  // + 1 < size keeps an empty vector from wrapping around, as size - 1 would.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    engine::GameObject* line = CreateLinerender();
    if (line) line->SetActive(true);
    const engine::Vec3 a = points[i]->Position(), b = points[i + 1]->Position();
    linkCityLines.emplace_back(line, engine::Vec2{a.x, a.y}, engine::Vec2{b.x, b.y}, kArcHeight, kArcResolution);
  }
  CityMapCanvas::ShowPanel({});
}

engine::GameObject* TrombleCityMapMono::CreateLinerender() {
  if (!lineRendererTemplate) return nullptr;
  engine::GameObject* parent = lineRoot ? &lineRoot->gameObject() : &lineRendererTemplate->gameObject();
  return engine::Instantiate(lineRendererTemplate->gameObject(), parent);
}

void TrombleCityMapMono::LightPoint(int count, std::function<void()> showAction, std::function<void()> completeAction) {
  // A count above the number of stations lights them all. For n = 3, stations 0 to 2 and arcs 0
  // and 1 are lit and the marker goes to station 2. With n of 0 or less everything goes dark, the
  // marker is left alone and neither callback runs.
  const int n = std::min(count, static_cast<int>(points.size()));
  for (size_t i = 0; i < linkCityLines.size(); ++i) {
    if (static_cast<int>(i) < n - 1) linkCityLines[i].LightOn();
    else linkCityLines[i].LightOff();
  }
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    points[static_cast<size_t>(i)]->SetLight(i < n);
    if (i == n - 1) SelectCity(points[static_cast<size_t>(i)].get(), showAction, completeAction);
  }
}

void TrombleCityMapMono::ShowStationName(TrombleCityMapPoint* point, bool show) {
  if (!point) return;
  if (engine::GameObject* name = point->gameObject().Find("Name")) name->SetActive(show);
}

void TrombleCityMapMono::SelectCity(TrombleCityMapPoint* cityMapPoint, std::function<void()> showAction,
                                    std::function<void()> completeAction) {
  if (!cityMapPoint || !localRoot) return;
  // The previous station gets its own name back before selected_ moves on. On the first selection
  // there is none, which ShowStationName accepts.
  ShowStationName(selected_.get(), true);
  selected_ = cityMapPoint;
  engine::Transform& root = *localRoot;
  // A new selection replaces the marker's running animation rather than
  // stacking on it: a repeated show must not double the tweens.
  engine::KillTweens(&root);
  if (_localPoint) engine::KillTweens(_localPoint.get());
  root.gameObject().SetActive(true);
  root.SetPosition(cityMapPoint->Position());
  root.SetLocalScale({0, 0, 0});
  if (_localText) _localText->gameObject().SetActive(false);
  // Copied, because the completion below runs after this call has returned.
  std::string name = cityMapPoint->GetCityName();
  engine::DOScale(root, 1.0f, kScaleInSeconds).OnComplete([this, name, showAction, completeAction] {
    if (_localText) {
      _localText->SetText(name);
      _localText->gameObject().SetActive(true);
      // The marker's name stands where the station's own is.
      ShowStationName(selected_.get(), false);
    }
    // showAction marks the end of the scale-in; completeAction follows the jump, or comes right
    // after showAction when the marker has no jumping part.
    if (showAction) showAction();
    if (!_localPoint) {
      if (completeAction) completeAction();
      return;
    }
    engine::RectTransform* point = _localPoint.get();
    // The target is the point's current anchored position, so the marker jumps on the spot and
    // comes to rest where it began.
    engine::DOJump(point, [point] { return point->anchoredPosition(); }, [point](engine::Vec2 p) { point->SetAnchoredPosition(p); },
                   point->anchoredPosition(), kJumpPower, 2, kJumpSeconds)
        .OnComplete([completeAction] {
          if (completeAction) completeAction();
        });
  });
}

void TrombleCityMapMono::LightCityEffect(int count, std::function<void()> completeAction) {
  // Saved before any animation starts, so the progress stands even if the map has nothing to show
  // or goes away midway.
  TrombleLightCityCount(count);
  // A map without stations or marker has nothing to animate: done at once.
  if (points.empty() || !localRoot) {
    if (completeAction) completeAction();
    return;
  }
  // For count 3 the first step shows stations 0 and 1 with the marker on 1; this step then shrinks
  // the marker and lights station 2. With the jumping part present that takes 0.25 + 0.8 + 0.25 +
  // 0.25 + 0.8 = 2.35 seconds. Count and callback are captured by value since the step runs later.
  auto secondStep = [this, count, completeAction] {
    engine::DOScale(*localRoot, 0.0f, kScaleInSeconds).OnComplete([this, count, completeAction] {
      LightPoint(count, nullptr, completeAction);
    });
  };
  // Nothing lit before the first station: straight to the second step.
  if (count - 1 <= 0) secondStep();
  else LightPoint(count - 1, nullptr, secondStep);
}

void TrombleCityMapMono::Serialize(engine::FieldVisitor& v) {
  engine::Behaviour::Serialize(v);
  engine::Field(v, "points", points);
  engine::Field(v, "lineRoot", lineRoot);
  engine::Field(v, "lineRendererTemplate", lineRendererTemplate);
  engine::Field(v, "localRoot", localRoot);
  engine::Field(v, "maxCount", maxCount);
  // Checked only while reading: 20000 becomes 10000 and -5 becomes 0. The original number is kept
  // for the log line.
  if (v.reading() && (maxCount < 0 || maxCount > kMaxStationCount)) {
    const int read = maxCount;
    maxCount = std::clamp(maxCount, 0, kMaxStationCount);
    engine::Log::Warningf("city map: maxCount {} is outside 0..{}; {} used", read, kMaxStationCount, maxCount);
  }
}
