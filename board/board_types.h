#pragma once
// Registers the board's component types under their class names (idempotent).
void RegisterBoardTypes();
