// What the routine table tells outside the dispatcher: each routine's name, and which routines are the shop
// functions whose handlers the machinist layer registers with the engine.
#pragma once

#include <functional>
#include <string_view>

#include "engine/key_codes.h"
#include "numeric/calc.h"

namespace torvane {

// A shop function's handler: runs its key on the state it may change (registers, entry, operation stack,
// function mode, display stores), given the key code. It reports an error through state.CalcError, which
// does not return.
using ShopHandler = std::function<void(Calc& state, int code)>;

// The machinist framework's callback after every key's routine, on the same state.
using AfterKeyHandler = std::function<void(Calc& state)>;

// The routine's name as its row gives it ("Digit", "CuttingSpeed"); "?" for a value outside the table.
std::string_view RoutineName(Routine routine);

// Whether the routine is a shop function: its handler comes from the machinist layer, and until one is
// registered its key answers "UNIM".
bool IsShopRoutine(Routine routine);

}  // namespace torvane
