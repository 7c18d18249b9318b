/*
 * Writes each line to stderr and then to the registered sinks; one function-local static holds the
 * sinks and the console switch. A capture is an ordinary sink, added by its constructor and
 * removed by its destructor.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int next = 1;
  bool console = true;
};

LogState& State() {
  static LogState s;
  return s;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (s.console) {
    const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "[warning] " : "[error] ");
    // The precision bounds the read, since a string_view need not end in a null byte.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  if (s.sinks.empty()) return;
  LogLine line{level, std::string(text)};
  // Copy so a sink may add or remove sinks while it runs.
  auto sinks = s.sinks;
  // Ids rise, so the map runs sinks in the order they were added; one removed during this pass
  // still gets the line.
  for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int id = s.next++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }
void Log::SetConsole(bool on) { State().console = on; }

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Has(LogLevel level, std::string_view exact) const {
  for (auto& l : lines_)
    if (l.level == level && l.text == exact) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
