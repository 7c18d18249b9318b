#pragma once
// Registers the rankings' component types under their class names (idempotent).
void RegisterRankingTypes();
