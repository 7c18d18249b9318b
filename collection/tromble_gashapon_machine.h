#pragma once
// The capsule machine.
//
// Least body for now: the saved coin count ("GASHAPON_COIN"); groups, draws
// and cooling time come with the collection.
#include "engine/object.h"

class TrombleGashaponMachine : public engine::Behaviour {
 public:
  static int Coin();
  static void Coin(int value);
};
