#pragma once
// Registers the collection's component types under their class names (idempotent).
void RegisterCollectionTypes();
