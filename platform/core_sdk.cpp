/*
 * Holds the shared state of an SDK and a small message channel: BindEvent hands out a numbered
 * handle, CallEvent sends a message to every bound listener, and UnbindEvent or OnDestroy removes
 * them.
 */
#include "platform/core_sdk.h"

namespace Orlen {

void CoreSDK::Login(Callback callBack) {
  if (callBack) callBack();
}

void CoreSDK::Initialization(std::shared_ptr<PlatformData> data, bool testModel) {
  platformData = std::move(data);
  isTestModel = testModel;
  _isInit = true;
}

void CoreSDK::OnDestroy() { messageEvent.clear(); }

void CoreSDK::CallEvent(int id, bool isActive, const std::string& message) {
  // A listener may bind another while it runs.
  auto listeners = messageEvent;
  // Runs over the copy, so a listener bound during this call first hears the next message.
  for (auto& [handle, l] : listeners)
    if (l) l(id, isActive, message);
}

int CoreSDK::BindEvent(MessageListener listener) {
  if (!listener) return 0;
  // Incremented before use, so the first handle is 1 and 0 is free to mean "nothing bound".
  // Clearing the list does not reset the counter, so an old handle cannot match a newer listener.
  messageEvent.emplace_back(++nextListenerHandle_, std::move(listener));
  return nextListenerHandle_;
}

void CoreSDK::UnbindEvent(int handle) {
  std::erase_if(messageEvent, [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace Orlen
