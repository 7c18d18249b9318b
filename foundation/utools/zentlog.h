/*
 * Hands out shared loggers, each a fixed module word and colour. Callers use either a logger's own
 * LogInfo or the static calls, which pick one by severity. Loggers come from Create, which stores
 * them by module word and returns the same pointer for the same word.
 */
#pragma once
// Module loggers: coloured, time-stamped lines per module word.
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace UTools {

// "{time} | <b><color={color}> {module} | {message}</color></b>", time as HH:mm local.
std::string FormatModuleLine(std::string_view color, std::string_view module, std::string_view message);

class Zentlog {
 public:
  static inline bool DebugOut = true;

  // The registry owns the result; callers must not delete it.
  static Zentlog* Create(const std::string& module, const std::string& color);
  void LogInfo(std::string_view message) const;
  static void LogException(const std::exception& e);

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  static std::map<std::string, std::unique_ptr<Zentlog>>& MyDebugs();
  static Zentlog* const Sys;
  static Zentlog* const Res;
  static Zentlog* const Net;
  static Zentlog* const UI;
  static Zentlog* const Normal;
  static Zentlog* const Error;
  static Zentlog* const Warning;

  const std::string& module() const { return _module; }
  const std::string& color() const { return _color; }

 private:
  // Private, so that outside code has to go through Create.
  Zentlog(std::string module, std::string color) : _module(std::move(module)), _color(std::move(color)) {}
  std::string _module;
  std::string _color;
};

}  // namespace UTools
