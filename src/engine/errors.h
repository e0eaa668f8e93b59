// The error routine's parts that every engine routine may reach through a Calc.
#pragma once

#include <string_view>

#include "numeric/calc.h"

namespace torvane {

// The word CalcError shows in the label field for an error kind, five characters.
std::string_view ErrorWord(int kind);

// Nothing to show: "  nonE  " in the main field, the calculation cleared, the key aborted. Leaves the error
// word and the tape ring alone. Never returns.
[[noreturn]] void ShowNone(Calc& c);

// Steps shared by CalcError and ShowNone: the entry and the calculation are cleared, the annunciators and
// the label blanked, and the key is aborted (CalcAbort with fault number 32767).
[[noreturn]] void AbortCalculation(Calc& c, int kind);

}  // namespace torvane
