/*
 * Builds one logger per module name, keeps them in a registry that owns them, and sends their
 * formatted lines to the engine log. The static calls go through three of the ready-made loggers,
 * whose pointers are set during static initialisation, so those calls must come after it.
 */
#include "foundation/utools/zentlog.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace UTools {

std::string FormatModuleLine(std::string_view color, std::string_view module, std::string_view message) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Five characters and the terminator fit: five past nine in the morning gives "09:05".
  char hm[8];
  std::strftime(hm, sizeof hm, "%H:%M", &local);
  return fmt::format("{} | <b><color={}> {} | {}</color></b>", hm, color, module, message);
}

std::map<std::string, std::unique_ptr<Zentlog>>& Zentlog::MyDebugs() {
  // A function-local static exists from its first use, so the loggers created during static
  // initialisation below find it ready.
  static std::map<std::string, std::unique_ptr<Zentlog>> registry;
  return registry;
}

Zentlog* Zentlog::Create(const std::string& module, const std::string& color) {
  auto& reg = MyDebugs();
  auto it = reg.find(module);
  // The first colour wins: Create("UI", "#FFFFFF") returns the existing logger, still #008080ff.
  if (it != reg.end()) return it->second.get();
  auto* made = new Zentlog(module, color);
  reg.emplace(module, std::unique_ptr<Zentlog>(made));
  return made;
}

void Zentlog::LogInfo(std::string_view message) const {
  engine::Log::Info(FormatModuleLine(_color, _module, message));
}

void Zentlog::LogException(const std::exception& e) { engine::Log::Error(e.what()); }

void Zentlog::Log(std::string_view message) {
  // DebugOut silences only this call; warnings and errors are written regardless.
  if (DebugOut) Normal->LogInfo(message);
}
void Zentlog::LogWarning(std::string_view message) { Warning->LogInfo(message); }
void Zentlog::LogError(std::string_view message) { Error->LogInfo(message); }

Zentlog* const Zentlog::Sys = Zentlog::Create("SYS", "#000000ff");
Zentlog* const Zentlog::Res = Zentlog::Create("RES", "#008000ff");
Zentlog* const Zentlog::Net = Zentlog::Create("NET", "#add8e6ff");
Zentlog* const Zentlog::UI = Zentlog::Create("UI", "#008080ff");
Zentlog* const Zentlog::Normal = Zentlog::Create("Normal", "#FFFFFF");
Zentlog* const Zentlog::Error = Zentlog::Create("Error", "#FF0000");
Zentlog* const Zentlog::Warning = Zentlog::Create("Warning", "#9966FF");

}  // namespace UTools
