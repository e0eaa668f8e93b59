// The machinist layer's one entry: the shop functions it has built, handed to an engine at start-up.
#pragma once

#include "engine/engine.h"

namespace torvane::machinist {

// Every front end, once after constructing its engine and before StartUp: registers the handler of each shop
// routine built so far (the keys of the others keep answering "UNIM") and the after-key handler when there is
// one.
void RegisterShopFunctions(Engine& engine);

}  // namespace torvane::machinist
