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
  for (auto& l : listeners)
    if (l) l(id, isActive, message);
}

void CoreSDK::BindEvent(MessageListener listener) {
  if (listener) messageEvent.push_back(std::move(listener));
}

}  // namespace Orlen
