#pragma once
// The panel library's marker behaviours and its type registration.
#include <string>

#include "engine/core/object.h"

namespace Tesk {

// Marks an object whose controls the holder generator skips; not read at run time.
class UIPanelIgnoreComponent : public engine::Component {};

// Names the screen class a holder is generated for; not read at run time.
class UIPanelScriptNameSet : public engine::Component {
 public:
  std::string scriptName;
  void Serialize(engine::FieldVisitor& v) override;
};

// Registers UIManager, UIPanel and the markers under their class names (idempotent).
void RegisterTeskTypes();

}  // namespace Tesk
