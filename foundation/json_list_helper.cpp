#include "foundation/json_list_helper.h"

#include <fmt/format.h>

namespace {
// Long replies would flood the log; the start is enough to recognise them.
constexpr size_t kQuoteLimit = 120;
}  // namespace

std::string JsonListHelper::Wrap(std::string_view json) {
  std::string text = "{\"data\":{data}}";
  text.replace(text.find("{data}"), 6, json);
  return text;
}

void JsonListHelper::LogUnreadable(std::string_view json, const std::string& why) {
  std::string_view quoted = json.substr(0, kQuoteLimit);
  engine::Log::Warning(fmt::format("JsonListHelper: unreadable JSON \"{}{}\": {}", quoted,
                                   json.size() > kQuoteLimit ? "..." : "", why));
}
