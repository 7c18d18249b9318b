#pragma once
// Registers the UI component types under their class names, so templates and
// scene files can build screens. Safe to call more than once.

namespace engine {

void RegisterUITypes();

}  // namespace engine
