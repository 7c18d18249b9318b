/*
 * Names the item groups, maps the catalogue records to serialised fields and turns a stored state
 * number into unlock flags. Marking a record as seen goes on to the machine, so the flag changes
 * there as well as in memory.
 */
#include "collection/gashapon_records.h"

#include <array>

#include "collection/tromble_gashapon_machine.h"
#include "foundation/json_list_helper.h"

namespace {
// The position is the enum's numeric value, so reordering either side alone would shift the names.
constexpr std::array<std::string_view, kGashaponGroupCount> kTypeNames = {
    "colorfulChristmas", "cuteMouse", "cocoMilk", "shoolBus", "penguinBaby", "shoolGril",
    "myMoto",            "snowman",   "cow",      "panda",    "sheep",       "happlyDog",
};
}  // namespace

bool IsKnownGashaponType(int value) { return value >= 0 && value < kGashaponGroupCount; }

std::string GashaponTypeName(GashaponCollectType type) {
  int v = static_cast<int>(type);
  // A value outside the range becomes its number as text: -1 gives "-1".
  return IsKnownGashaponType(v) ? std::string(kTypeNames[static_cast<size_t>(v)]) : std::to_string(v);
}

void GashaponData::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "index", index);
  engine::Field(v, "name", name);
  engine::FieldEnum(v, "collectTpye", collectTpye);
}

void GashaponGroup::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "groupName", groupName);
  engine::FieldEnum(v, "collectTpye", collectTpye);
  engine::Field(v, "gashaponDatas", gashaponDatas);
}

std::string GashaponGroup::ToString() const { return JsonListHelper::ToJson(gashaponDatas); }

void ListGashaponGroup::Serialize(engine::FieldVisitor& v) { engine::Field(v, "gashaponGroups", gashaponGroups); }

GashaponUnLockData GashaponUnLockData::FromState(int state, GashaponData data) {
  // Any state other than locked counts as owned; just kGashaponNew also sets the new flag.
  return GashaponUnLockData(state != kGashaponLocked, state == kGashaponNew, std::move(data));
}

void GashaponUnLockData::MarkSeen() {
  IsNew = false;
  TrombleGashaponMachine::SetUnLockSeen(gashaponData.collectTpye, gashaponData.index);
}
