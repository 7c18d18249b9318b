#include "collection/tromble_gashapon_machine.h"

#include "engine/prefs.h"

int TrombleGashaponMachine::Coin() { return engine::PreferenceStore::Get().GetInt("GASHAPON_COIN", 0); }

void TrombleGashaponMachine::Coin(int value) { engine::PreferenceStore::Get().SetInt("GASHAPON_COIN", value); }
