#pragma once
// Registers the vehicle and station component types under their class names
// (idempotent), so that templates can name them.
void RegisterVehicleTypes();
