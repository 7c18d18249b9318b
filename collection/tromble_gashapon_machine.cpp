#include "collection/tromble_gashapon_machine.h"

#include "engine/prefs.h"

int TrombleGashaponMachine::Coin() {
  return engine::ClampSaved("GASHAPON_COIN", engine::PreferenceStore::Get().GetInt("GASHAPON_COIN", 0), 0,
                            engine::kMaxSavedCount);
}

void TrombleGashaponMachine::Coin(int value) { engine::PreferenceStore::Get().SetInt("GASHAPON_COIN", value); }
