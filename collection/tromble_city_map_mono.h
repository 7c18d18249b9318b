#pragma once
// The city map: the player's journey from station to station.
//
// The static part is the journey itself: the city list of the text asset
// "CityMapData" (sorted by order, loaded once per run), the saved number of
// lit stations "CITY_LIGHT" and the names of the current leg's cities
// "CITY_CURR_NAME" / "CITY_TO_NAME" that the station board shows. The
// instance part is the picture inside the city map screen: one marker per
// station, an arc between neighbours and the current-city marker that jumps.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

struct TrombleCityMapPointData {
  int index = 0;
  std::string cityName;
  int order = 0;

  void Serialize(engine::FieldVisitor& v) {
    engine::Field(v, "index", index);
    engine::Field(v, "cityName", cityName);
    engine::Field(v, "order", order);
  }
};

namespace BezierMath {
// (1 - t)^2 start + 2t(1 - t) center + t^2 end, componentwise.
engine::Vec3 QuadraticPoint(float t, engine::Vec3 start, engine::Vec3 center, engine::Vec3 end);
}  // namespace BezierMath

class TrombleCityMapPoint : public engine::Behaviour {
 public:
  bool isLight = false;
  TrombleCityMapPointData cityMapPointData;
  // The picture that shows only while the station is lit.
  engine::Ref<engine::Image> lightImg;

  void SetLight(bool light);
  const std::string& GetCityName() const { return cityMapPointData.cityName; }
  engine::Vec3 Position() const { return transform().position(); }

  void Serialize(engine::FieldVisitor& v) override;
};

// One arc between two neighbouring stations. The line is a UI object whose
// dots ("Dot<i>" children, as many as the template carries) are laid along
// the arc: the screen draws no 3D lines.
class CityLinkLine {
 public:
  engine::GameObject* lineRenderer = nullptr;
  std::vector<engine::Vec3> path;

  CityLinkLine(engine::GameObject* line, engine::Vec2 start, engine::Vec2 end, float height, int resolution);
  void BuildArc(engine::Vec3 start, engine::Vec3 end, float height, int resolution);
  void LightOn();
  void LightOff();
  bool IsOn() const;
};

class TrombleCityMapMono : public engine::Behaviour {
 public:
  static constexpr float kScaleInSeconds = 0.25f;
  static constexpr float kJumpSeconds = 0.8f;
  static constexpr float kJumpPower = 20;
  static constexpr float kArcHeight = 20;
  static constexpr int kArcResolution = 5;
  // The asset's journey: 34 stations, the last lit at maxCount + 1.
  static constexpr int kDefaultMaxCount = 33;
  // Far more stations than a map can show; a count read from content is
  // brought into 0..this, so that counting on it cannot overflow.
  static constexpr int kMaxStationCount = 10000;

  std::vector<engine::Ref<TrombleCityMapPoint>> points;
  engine::Ref<engine::Transform> lineRoot;
  engine::Ref<engine::Transform> lineRendererTemplate;
  engine::Ref<engine::Transform> localRoot;
  engine::Ref<engine::Text> _localText;
  engine::Ref<engine::RectTransform> _localPoint;
  std::vector<CityLinkLine> linkCityLines;
  int maxCount = kDefaultMaxCount;
  int lightCount = 1;

  // Saved "CITY_LIGHT", 1 when none: the starting city counts as lit. Setting
  // it also moves the journey's names on.
  static int TrombleLightCityCount();
  static void TrombleLightCityCount(int value);
  static std::string TrombleFromCityName();
  static void TrombleFromCityName(const std::string& name);
  static std::string TrombleToCityName();
  static void TrombleToCityName(const std::string& name);
  // From-city = station lit − 1, to-city = station lit; a name whose station
  // does not exist keeps its saved value.
  static void TrombleUpdateCityInfo();
  static const std::vector<TrombleCityMapPointData>& GetCityMapPointDatas();
  static const TrombleCityMapPointData* GetCityMapPointData(int index);
  // The city list from asset text: sorted by order (ties keep the asset's
  // order), later duplicates of a name dropped with a log line. Empty for
  // unreadable text.
  static std::vector<TrombleCityMapPointData> ParseCityList(std::string_view json);
  // For tests: the next GetCityMapPointDatas reads the asset again.
  static void ForgetCityList();

  void Awake() override;
  void LightPoint(int count, std::function<void()> showAction, std::function<void()> completeAction);
  void LightCityEffect(int count, std::function<void()> completeAction);
  void SelectCity(TrombleCityMapPoint* cityMapPoint, std::function<void()> showAction,
                  std::function<void()> completeAction);
  engine::GameObject* CreateLinerender();
  // The marker the current-city marker last went to, or none.
  TrombleCityMapPoint* SelectedPoint() const { return selected_.get(); }

  void Serialize(engine::FieldVisitor& v) override;

 private:
  std::map<std::string, TrombleCityMapPointData> _dict;
  // The marker's name stands in for its station's own while it is shown.
  static void ShowStationName(TrombleCityMapPoint* point, bool show);

  engine::Ref<TrombleCityMapPoint> selected_;
  bool built_ = false;
};
