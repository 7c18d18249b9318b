/*
 * Checks the city journey from its data to its screen: the arc geometry, the parsing of the city
 * list, the saved progress and the animated map view. Showing the canvas without arguments gives
 * the menu view, while a target station with an action gives the view after a level, which saves
 * first and animates afterwards. Stations are counted from 1 in the save and in targets but from 0
 * in the map's point list, so target 5 is point 4. The timed tests step the world to just before
 * and just after each change, so altered animation lengths show up here.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "collection/city_map_canvas.h"
#include "collection_fixture.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

#include <fmt/format.h>

using namespace collection_test;
using engine::Vec3;

namespace {

TEST(BezierArcTest, FollowsTheCurveThenEndsExactlyAtTheEnd) {
  CityLinkLine arc(nullptr, {0, 0}, {10, 0}, 20, 5);
  // Samples at t = i/5 of a quadratic curve whose middle control point is (5, 20). At t = 0.2 the
  // height is 2 * 0.2 * 0.8 * 20 = 6.4. The last point is the end itself and not the sample at t =
  // 0.8, which would be (8, 6.4), so the arc reaches its station.
  const std::vector<Vec3> expected = {{0, 0, 0}, {2, 6.4f, 0}, {4, 9.6f, 0}, {6, 9.6f, 0}, {10, 0, 0}};
  ASSERT_EQ(arc.path.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(arc.path[i].x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(arc.path[i].y, expected[i].y, 1e-4f) << i;
    EXPECT_EQ(arc.path[i].z, 0) << i;
  }
}

TEST(CityListTest, SortsByOrderAndLoadsTiesAndDuplicateNamesWithoutFault) {
  struct Case {
    const char* name;
    const char* json;
    std::vector<std::string> cities;
  };
  // In the duplicate case X is kept with order 2 and its later record with order 0 is dropped, so
  // W comes first; keeping the later record would give X, W. Text that does not parse yields an
  // empty list.
  const Case cases[] = {
      {"orders 3 1 2", R"([{"index":0,"cityName":"C","order":3},{"index":1,"cityName":"A","order":1},
                          {"index":2,"cityName":"B","order":2}])",
       {"A", "B", "C"}},
      // Equal orders keep the asset's sequence; a name's second record goes.
      {"ties", R"([{"cityName":"X","order":1},{"cityName":"Y","order":1},{"cityName":"Z","order":0}])", {"Z", "X", "Y"}},
      {"duplicate", R"([{"cityName":"X","order":2},{"cityName":"X","order":0},{"cityName":"W","order":1}])", {"W", "X"}},
      {"broken", R"([{"cityName": )", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const auto& d : TrombleCityMapMono::ParseCityList(c.json)) names.push_back(d.cityName);
    EXPECT_EQ(names, c.cities) << c.name;
  }
}

class CityMapTest : public CollectionTest {
 protected:
  CityMapCanvas* BuildMap() {
    BuildScreens({"UI/CityMapCanvas"});
    return CityMapCanvas::Panel();
  }
  // The station is an index from 0. A station without a Name child counts as not shown.
  static bool NameShown(TrombleCityMapMono& map, size_t station) {
    engine::GameObject* name = map.points[station]->gameObject().Find("Name");
    return name && name->activeSelf();
  }
  bool CloseShown(CityMapCanvas* c) { return c->CloseBtnBtn && c->CloseBtnBtn->gameObject().activeInHierarchy(); }
  std::vector<bool> Lit(TrombleCityMapMono& map) {
    std::vector<bool> out;
    for (auto& p : map.points) out.push_back(p->isLight);
    return out;
  }
  // Adds one for each arc that is switched on. With n stations lit in a row, n - 1 arcs are
  // expected.
  int ArcsOn(TrombleCityMapMono& map) {
    int n = 0;
    for (auto& l : map.linkCityLines) n += l.IsOn();
    return n;
  }
};

TEST_F(CityMapTest, TheJourneyHasThirtyFourStationsFromHangzhouAndTheMapHoldsThemAll) {
  const auto& cities = TrombleCityMapMono::GetCityMapPointDatas();
  ASSERT_EQ(cities.size(), 34u);
  EXPECT_EQ(cities.front().cityName, "杭州");
  EXPECT_EQ(cities.back().cityName, "哈尔滨");
  CityMapCanvas* canvas = BuildMap();
  ASSERT_TRUE(canvas && canvas->cityMapMono);
  // The stations and arcs are counted only after this call, since the first showing makes them.
  canvas->Show({});
  TrombleCityMapMono& map = *canvas->cityMapMono;
  ASSERT_EQ(map.points.size(), cities.size());
  for (size_t i = 0; i < cities.size(); ++i) EXPECT_EQ(map.points[i]->GetCityName(), cities[i].cityName) << i;
  EXPECT_EQ(map.linkCityLines.size(), cities.size() - 1);
  EXPECT_EQ(canvas->StationCount(), 34);
}

TEST_F(CityMapTest, TheJourneyNamesFollowTheLitCount) {
  struct Case {
    int lit;
    const char* from;
    const char* to;
  };
  const auto& c = TrombleCityMapMono::GetCityMapPointDatas();
  // The last city lit: the to-city keeps what it was.
  const Case cases[] = {{1, c[0].cityName.c_str(), c[1].cityName.c_str()},
                        {3, c[2].cityName.c_str(), c[3].cityName.c_str()},
                        {34, c[33].cityName.c_str(), c[3].cityName.c_str()}};
  // With nothing saved the count reads as 1, so the journey starts with its first city already
  // lit.
  EXPECT_EQ(TrombleCityMapMono::TrombleLightCityCount(), 1);
  EXPECT_EQ(TrombleCityMapMono::TrombleFromCityName(), "杭州");
  // For a lit count n the from-city is at index n - 1 and the to-city at index n: with 3 lit they
  // are c[2] and c[3]. At 34 there is no c[34], so the to-city is still c[3] from the case before,
  // which makes the order of the cases matter.
  for (const Case& k : cases) {
    TrombleCityMapMono::TrombleLightCityCount(k.lit);
    EXPECT_EQ(TrombleCityMapMono::TrombleFromCityName(), k.from) << k.lit;
    EXPECT_EQ(TrombleCityMapMono::TrombleToCityName(), k.to) << k.lit;
  }
}

TEST_F(CityMapTest, MenuViewLightsTheReachedStationsAndOffersCloseOnceTheMarkerIsIn) {
  CityMapCanvas* canvas = BuildMap();
  store().SetInt("CITY_LIGHT", 4);
  canvas->Show({});
  TrombleCityMapMono& map = *canvas->cityMapMono;
  // A saved count of 4 lights indexes 0 to 3, joins them with 3 arcs, puts the marker on index 3
  // and leaves 34 - 4 = 30 stations to go.
  std::vector<bool> lit(34, false);
  lit[0] = lit[1] = lit[2] = lit[3] = true;
  EXPECT_EQ(Lit(map), lit);
  EXPECT_EQ(ArcsOn(map), 3);
  EXPECT_EQ(map.SelectedPoint(), map.points[3].get());
  EXPECT_EQ(canvas->ProgressTextText()->text(), "已经点亮4个车站");
  EXPECT_EQ(canvas->TipsTextText()->text(), "剩余未点亮车站：30个");
  // Close must still be hidden at 0.2 seconds and visible at 0.3, once the marker has arrived.
  RunFor(0.2f);
  EXPECT_FALSE(CloseShown(canvas));
  RunFor(0.1f);
  EXPECT_TRUE(CloseShown(canvas));
  EXPECT_EQ(map._localText->text(), map.points[3]->GetCityName());
  EXPECT_FALSE(NameShown(map, 3)) << "the marker's name stands where the station's own was";
  EXPECT_TRUE(NameShown(map, 2));

  // A second show while showing: the same picture, the marker's tweens
  // replaced rather than doubled.
  const int tweens = world().GetService<engine::Tweens>().ActiveCount();
  canvas->Show({});
  EXPECT_EQ(Lit(map), lit);
  // Showing again may leave at most one tween more than before; a full second set on the marker
  // would exceed that.
  EXPECT_LE(world().GetService<engine::Tweens>().ActiveCount(), tweens + 1);
  int closed = 0;
  canvas->OnPanelHide([&](const std::any&) { ++closed; });
  TapOn(&canvas->CloseBtnBtn->gameObject());
  EXPECT_FALSE(canvas->gameObject().activeSelf());
  EXPECT_EQ(closed, 1);
}

TEST_F(CityMapTest, AfterLevelViewSavesAtOnceAndOffersCloseOnlyWhenTheEffectIsDone) {
  CityMapCanvas* canvas = BuildMap();
  int actions = 0;
  // The saved count starts at its default of 1, so target 2 is a new station. The store is read
  // before any frame has run, so the progress does not depend on the effect being watched to its
  // end.
  canvas->Show({2, std::function<void()>([&] { ++actions; })});
  EXPECT_EQ(store().GetInt("CITY_LIGHT", 1), 2);
  EXPECT_EQ(store().GetString("CITY_CURR_NAME", ""), "上海");
  // Brackets the end of the effect: no Close at 2.3 seconds, Close at 2.45.
  RunFor(2.3f);
  EXPECT_FALSE(CloseShown(canvas));
  RunFor(0.15f);
  ASSERT_TRUE(CloseShown(canvas));
  EXPECT_EQ(canvas->ProgressTextText()->text(), "已经点亮2个车站");
  EXPECT_EQ(canvas->cityMapMono->SelectedPoint(), canvas->cityMapMono->points[1].get());
  TapOn(&canvas->CloseBtnBtn->gameObject());
  EXPECT_EQ(actions, 1);
  // The next plain show is the menu view: no action runs on its close.
  canvas->Show({});
  RunFor(0.3f);
  TapOn(&canvas->CloseBtnBtn->gameObject());
  // Still 1, so the action belongs to the show it was passed to and is dropped afterwards.
  EXPECT_EQ(actions, 1);
}

// The station is lit by the show, or saved by the win before the show
// (LightStationForWin): either way the show lights it up, once.
TEST_F(CityMapTest, TheLightUpVisitsThePreviousStationThenTheNewOne) {
  CityMapCanvas* canvas = BuildMap();
  // Both passes expect the same pictures and times. In the second one the store already holds 5
  // before the map is shown.
  for (bool savedByTheWin : {false, true}) {
    SCOPED_TRACE(savedByTheWin ? "saved by the win" : "lit by the show");
    store().SetInt("CITY_LIGHT", 4);
    canvas->Show({});  // the map is made by the first showing
    RunFor(0.3f);
    canvas->Hide({});
    if (savedByTheWin) {
      // Returns the number of the newly lit station, 4 + 1, and has saved it by the time it
      // returns.
      EXPECT_EQ(CityMapCanvas::LightStationForWin(), 5);
      EXPECT_EQ(store().GetInt("CITY_LIGHT", 1), 5);
      EXPECT_EQ(store().GetString("CITY_TO_NAME", ""), TrombleCityMapMono::GetCityMapPointData(5)->cityName);
    }
    // When the win has saved, the store holds 5 here just as it does at the repeated show below,
    // yet only this show plays the effect. The saved count alone therefore cannot decide whether
    // to animate.
    canvas->Show({5, std::function<void()>()});
    TrombleCityMapMono& map = *canvas->cityMapMono;
    EXPECT_EQ(store().GetInt("CITY_LIGHT", 1), 5);
    // The store is already at 5 while the picture still starts from station 4, at index 3.
    EXPECT_EQ(map.SelectedPoint(), map.points[3].get());
    EXPECT_EQ(ArcsOn(map), 3);
    EXPECT_EQ(canvas->ProgressTextText()->text(), "已经点亮4个车站");  // the old count until the end
    RunFor(1.25f);  // scale-in, jump and shrink on station 4
    EXPECT_EQ(map.SelectedPoint(), map.points[3].get());
    // The marker changes station between 1.25 and 1.35 seconds; the new arc and light are on by
    // then.
    RunFor(0.1f);
    EXPECT_EQ(map.SelectedPoint(), map.points[4].get());
    EXPECT_TRUE(map.points[4]->isLight);
    // Guards against lighting one station too many: target 5 must stop at index 4.
    EXPECT_FALSE(map.points[5]->isLight);
    EXPECT_EQ(ArcsOn(map), 4);
    // At 2.45 seconds in total the effect is over, and only now do the text and Close catch up.
    RunFor(1.1f);
    EXPECT_EQ(canvas->ProgressTextText()->text(), "已经点亮5个车站");
    EXPECT_TRUE(CloseShown(canvas));
    EXPECT_TRUE(NameShown(map, 3)) << "the station the marker left shows its name again";
    EXPECT_FALSE(NameShown(map, 4));
    canvas->Hide({});
    // A second show of the same target: the station was reached before.
    canvas->Show({5, std::function<void()>()});
    // The new count shows at once and Close follows within 0.3 seconds, as in the menu view,
    // because there is nothing left to animate.
    EXPECT_EQ(canvas->ProgressTextText()->text(), "已经点亮5个车站");
    EXPECT_EQ(map.SelectedPoint(), map.points[4].get());
    RunFor(0.3f);
    EXPECT_TRUE(CloseShown(canvas));
    canvas->Hide({});
    EXPECT_EQ(store().GetInt("CITY_LIGHT", 1), 5);
  }
}

// A win at the journey's end lights nothing more; without a map in the
// scene the asset's journey is the length.
TEST_F(CityMapTest, AWinLightsOnlyAStationTheJourneyHas) {
  store().SetInt("CITY_LIGHT", 34);
  // The result is the saved count plus one even when no such station exists, and the save then
  // stays as it was. A caller can pass 35 on as a target, which ends the view at once.
  EXPECT_EQ(CityMapCanvas::LightStationForWin(), 35);
  EXPECT_EQ(store().GetInt("CITY_LIGHT", 1), 34);
  store().SetInt("CITY_LIGHT", 33);
  EXPECT_EQ(CityMapCanvas::LightStationForWin(), 34);
  EXPECT_EQ(store().GetInt("CITY_LIGHT", 1), 34);
}

TEST_F(CityMapTest, TargetsAtTheEndsOfTheJourney) {
  struct Case {
    const char* name;
    int saved, target;
    int savedAfter;
    bool hiddenAtOnce;
    const char* tips;  // once Close shows
  };
  // With 34 stations, a target of 35 hides the canvas and runs the action inside Show without
  // saving. A target at or below the saved count never lowers it: saved 5 with target 3 stays 5
  // and leaves 34 - 5 = 29.
  const Case cases[] = {
      {"beyond the last station", 33, 35, 33, true, ""},
      {"the last station", 33, 34, 34, false, "已经点亮全部车站"},
      {"one before the last", 32, 33, 33, false, "剩余未点亮车站：1个"},
      // Already reached: nothing saved, and Close all the same.
      {"already lit", 5, 5, 5, false, "剩余未点亮车站：29个"},
      {"below the lit count", 5, 3, 5, false, "剩余未点亮车站：29个"},
  };
  CityMapCanvas* canvas = BuildMap();
  for (const Case& c : cases) {
    store().SetInt("CITY_LIGHT", c.saved);
    int actions = 0;
    canvas->Show({c.target, std::function<void()>([&] { ++actions; })});
    EXPECT_EQ(store().GetInt("CITY_LIGHT", 1), c.savedAfter) << c.name;
    if (c.hiddenAtOnce) {
      EXPECT_FALSE(canvas->gameObject().activeSelf()) << c.name;
      EXPECT_EQ(actions, 1) << c.name;
      continue;
    }
    // Long enough for the full light-up of about 2.45 seconds, so the cases that animate and those
    // that do not can share one wait.
    RunFor(2.5f);
    ASSERT_TRUE(CloseShown(canvas)) << c.name;
    EXPECT_EQ(canvas->TipsTextText()->text(), c.tips) << c.name;
    TapOn(&canvas->CloseBtnBtn->gameObject());
    // Exactly one run by either route, whether the view ends at once or is closed by a tap.
    EXPECT_EQ(actions, 1) << c.name;
  }
}

TEST_F(CityMapTest, TheProgressTextStopsAtTheLastStation) {
  CityMapCanvas* canvas = BuildMap();
  store().SetInt("CITY_LIGHT", 50);  // a save from a longer journey
  canvas->Show({});
  EXPECT_EQ(canvas->ProgressTextText()->text(), "已经点亮34个车站");
  EXPECT_EQ(canvas->TipsTextText()->text(), "已经点亮全部车站");
}

TEST_F(CityMapTest, AStationCountOutsideItsRangeIsReadIntoItWithAWarning) {
  struct Case {
    int maxCount;
    int stations;
  };
  // One value far above the range and one below it. They are read as the largest journey,
  // kMaxStationCount + 1 stations, and as the smallest, a single station.
  for (Case c : {Case{2147483647, TrombleCityMapMono::kMaxStationCount + 1}, Case{-7, 1}}) {
    SCOPED_TRACE(c.maxCount);
    std::shared_ptr<engine::Template> t = engine::Template::Load("UI/CityMapCanvas");
    ASSERT_TRUE(t);
    engine::Json tree = t->root();
    // Walks the whole tree, so the component is found at any depth. It is held in a std::function
    // because the lambda has to call itself by name.
    std::function<void(engine::Json&)> edit = [&](engine::Json& node) {
      for (engine::Json& comp : node["components"])
        if (comp["type"] == "TrombleCityMapMono") comp["maxCount"] = c.maxCount;
      if (node.contains("children"))
        for (engine::Json& child : node["children"]) edit(child);
    };
    edit(tree);
    // Capturing has to begin before the template is instantiated, since the warning is expected by
    // the time that call returns.
    engine::LogCapture log;
    engine::GameObject* ui = engine::GameObject::Create("MenuUI");
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    engine::GameObject* g = engine::Instantiate(*engine::Template::FromJson(std::move(tree), "UI/CityMapCanvas"), ui);
    ASSERT_NE(g, nullptr);
    auto* canvas = g->GetComponent<CityMapCanvas>();
    ASSERT_TRUE(canvas && canvas->cityMapMono);
    EXPECT_TRUE(log.Contains(fmt::format("maxCount {} is outside", c.maxCount)));
    EXPECT_EQ(canvas->StationCount(), c.stations);
    store().SetInt("CITY_LIGHT", 2);
    int actions = 0;
    canvas->Show({3, std::function<void()>([&] { ++actions; })});
    RunFor(2.5f);
    // With a single station, target 3 lies beyond the journey and the action has run without a
    // tap. On the long journey the view waits for Close, so no action has run yet.
    EXPECT_EQ(actions, c.stations < 3 ? 1 : 0) << "a target beyond the journey ends the view at once";
    // The text is held to the journey's length: min(1, 3) gives 1 on the short map although 2 was
    // saved, and 3 on the long one.
    EXPECT_EQ(canvas->ProgressTextText()->text(), fmt::format("已经点亮{}个车站", std::min(c.stations, 3)));
    // The frames after this let the old screen go before the next pass builds its own.
    engine::Destroy(ui);
    RunFor(0.1f);
  }
}

TEST_F(CityMapTest, OtherArgumentCountsGiveTheMenuView) {
  CityMapCanvas* canvas = BuildMap();
  // The braces make a list with one element holding 5, not five empty values. A target is honoured
  // only when exactly two arguments are given.
  for (std::vector<std::any> args : {std::vector<std::any>{5}, std::vector<std::any>{5, 6, 7}}) {
    canvas->Show(args);
    // Still the default of 1, so the 5 was not taken as a target.
    EXPECT_EQ(store().GetInt("CITY_LIGHT", 1), 1);
    RunFor(0.3f);
    EXPECT_TRUE(CloseShown(canvas));
    canvas->Hide({});
  }
}

}  // namespace
