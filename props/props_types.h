#pragma once
// Registers the props' component types under their class names (idempotent).
void RegisterPropsTypes();
