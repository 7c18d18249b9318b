#pragma once

// Registers the level flow, the scene loader, the persistent roots and the
// developer tools under their class names (idempotent).
void RegisterFlowTypes();
