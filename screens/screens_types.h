#pragma once
// Registers the game screens' component types under their class names (idempotent).
void RegisterScreensTypes();
