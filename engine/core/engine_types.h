#pragma once

namespace engine {

// Registers every engine component type under its class name, so templates
// and scene files can name them. Safe to call more than once.
void RegisterEngineTypes();

}  // namespace engine
