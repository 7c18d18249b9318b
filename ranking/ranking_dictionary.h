#pragma once
// The observable store of rank data the rank-server client owns.
//
// Least body for now: the listener chain and dropping it, which the scene
// loader does before every scene switch; the entries and notifications come
// with the rank-server client.
#include <functional>
#include <vector>

namespace Orlen {

template <class TKey, class TValue>
class RankingDictionary {
 public:
  using UpdateAction = std::function<void(const TKey&, const TValue&)>;

  void StartListener(UpdateAction updateAction) { _onKeyUpdateAction.push_back(std::move(updateAction)); }
  void StopAllListener() { _onKeyUpdateAction.clear(); }
  int ListenerCount() const { return static_cast<int>(_onKeyUpdateAction.size()); }

 private:
  std::vector<UpdateAction> _onKeyUpdateAction;
};

}  // namespace Orlen
