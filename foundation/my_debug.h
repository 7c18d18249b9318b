#pragma once
// The game's own module logger (the twin of UTools::Zentlog), plus two
// prefixed loggers behind switches that start off outside the editor.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input.h"

class MyDebug {
 public:
  bool DebugOut = true;

  static MyDebug* Create(const std::string& module, const std::string& color);
  void LogInfo(std::string_view message) const;
  static void Log(std::string_view message);

  static std::map<std::string, std::unique_ptr<MyDebug>>& MyDebugs();
  static MyDebug* const Sys;
  static MyDebug* const Res;
  static MyDebug* const Net;
  static MyDebug* const UI;
  static MyDebug* const Normal;
  static MyDebug* const Error;
  static MyDebug* const Warning;

  const std::string& module() const { return _module; }
  const std::string& color() const { return _color; }

 private:
  MyDebug(std::string module, std::string color) : _module(std::move(module)), _color(std::move(color)) {}
  std::string _module;
  std::string _color;
};

class DebugLogger {
 public:
  static inline bool _openDebugOnEditor = true;
  static inline bool _openDebugOnOther = false;
  static void SetOpenDebugOnEditor(bool on) { _openDebugOnEditor = on; }
  static void Log(std::string_view message, const void* context = nullptr);
  static void LogError(std::string_view message);
};

// Input tests that also log the key or button that went down, behind the
// same two kinds of switch; outside the editor they start off, and then both
// tests answer false even for a key that went down.
class InputLogger {
 public:
  static inline bool _openInputExtendOnEditor = true;
  static inline bool _openInputExtendOnOther = false;
  // Writes "A-", the date and time, keyName, " " and sufx when the switch is on; returns the switch.
  static bool LogInput(std::string_view keyName, std::string_view sufx);
  static bool IsKeyDown(engine::KeyCode key);
  static bool IsMouseButtonDown(int button);
};

// "A-" followed by the local date and time in the general form.
std::string PrefixedNow();
