/*
 * Writes log lines to the engine log by two routes. Named module loggers live in one registry and
 * pass their colour, name and message through a shared formatter, while the debug and input
 * loggers put a time prefix before the text and write only when their static switch is on.
 */
#include "foundation/my_debug.h"

#include <ctime>

#include "engine/core/log.h"
#include "foundation/utools/zentlog.h"

// The map is a function-local static, so it is built on first use and already exists when the
// logger constants below are initialised at program start.
std::map<std::string, std::unique_ptr<MyDebug>>& MyDebug::MyDebugs() {
  static std::map<std::string, std::unique_ptr<MyDebug>> registry;
  return registry;
}

MyDebug* MyDebug::Create(const std::string& module, const std::string& color) {
  auto& reg = MyDebugs();
  auto it = reg.find(module);
  // The first registration of a name wins: asking for "SYS" again returns the existing logger and
  // ignores the new colour.
  if (it != reg.end()) return it->second.get();
  // The constructor is private, which std::make_unique cannot reach, so the object is made here
  // and handed to the map, which owns it from then on.
  auto* made = new MyDebug(module, color);
  reg.emplace(module, std::unique_ptr<MyDebug>(made));
  return made;
}

void MyDebug::LogInfo(std::string_view message) const {
  // Every module logger writes at info level; "Error" and "Warning" differ from the others in name
  // and colour only.
  if (DebugOut) engine::Log::Info(UTools::FormatModuleLine(_color, _module, message));
}

void MyDebug::Log(std::string_view message) { Normal->LogInfo(message); }

MyDebug* const MyDebug::Sys = MyDebug::Create("SYS", "#000000ff");
MyDebug* const MyDebug::Res = MyDebug::Create("RES", "#008000ff");
MyDebug* const MyDebug::Net = MyDebug::Create("NET", "#add8e6ff");
MyDebug* const MyDebug::UI = MyDebug::Create("UI", "#008080ff");
MyDebug* const MyDebug::Normal = MyDebug::Create("Normal", "#FFFFFF");
MyDebug* const MyDebug::Error = MyDebug::Create("Error", "#FF0000");
MyDebug* const MyDebug::Warning = MyDebug::Create("Warning", "#9966FF");

std::string PrefixedNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  // The format yields 19 characters for a four-digit year, so with the terminating zero it fits
  // the 32-byte buffer.
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
  return std::string("A-") + buf;
}

void DebugLogger::Log(std::string_view message, const void*) {
  if (_openDebugOnOther) engine::Log::Info(PrefixedNow() + std::string(message));
}

void DebugLogger::LogError(std::string_view message) {
  if (_openDebugOnOther) engine::Log::Error(PrefixedNow() + std::string(message));
}

bool InputLogger::LogInput(std::string_view keyName, std::string_view sufx) {
  if (_openInputExtendOnOther)
    engine::Log::Info(PrefixedNow() + std::string(keyName) + " " + std::string(sufx));
  return _openInputExtendOnOther;
}

bool InputLogger::IsKeyDown(engine::KeyCode key) {
  if (!engine::Input::Get().GetKeyDown(key)) return false;
  return LogInput(engine::KeyName(key), "KeyDown");
}

bool InputLogger::IsMouseButtonDown(int button) {
  if (!engine::Input::Get().GetMouseButtonDown(button)) return false;
  return LogInput(std::to_string(button), "MouseButtonDown");
}
