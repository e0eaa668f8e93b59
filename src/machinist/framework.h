// What every shop key shares: closing the multi-key modes, the second-function mark, taking the argument
// with its value origin and dimension check, giving plain values their preferred units, the result decimals,
// rounding, showing a stored variable, "nonE", and saving a variable.
#pragma once

#include <string_view>

#include "machinist/exact_decimal.h"
#include "numeric/calc.h"

namespace torvane::machinist {

inline constexpr std::int16_t kCycleEnded = 254;  // gixLastKey: the next press of the key is a first press

// Ends an open alpha choice or thread-class display (the saved label blanked, the entry cleared, a running
// second function kept); the function mode becomes normal.
void CloseModes(Calc& c);

// A second-function routine's mark at entry: with Conv pending it runs as the second function from its
// first press; a plain first press ends that.
void MarkSecond(Calc& c);

// Where the argument came from, read after TakeArgument.
bool Recalled(const Calc& c);
bool Inserted(const Calc& c);

// The store-or-recall step on register r: a keyed number becomes r's content, else X gets r's content. A
// keyed number with an angle unit or a dimension above the limit (0 a pure number, 1 a length) puts r's old
// content back and raises "DIM ".
void TakeArgument(Calc& c, int r, int dimensionLimit);

// A plain X becomes a length (millimetres under the metric preference, else decimal inches); the unit-mix
// marks are cleared.
void TagLength(Calc& c);
// A plain X becomes a speed: metres, or decimal feet (the number held in inches, times 12).
void TagSpeed(Calc& c);
// A keyed length made ready to store: positive, inch units as decimal inches, feet units as decimal feet,
// a plain number tagged by TagLength.
void NormaliseLength(Calc& c);

void ToPreferredLength(Calc& c);      // X in millimetres or decimal inches by the preference
void ToPreferredSpeed(Calc& c);       // X in metres or decimal feet by the preference
void ToFamilyLength(Calc& c, int r);  // X in millimetres when r or X is metric, else decimal inches

// The display decimals of a computed result, from the functional-rounding preference.
void SetResultDecimals(Calc& c);

// X rounded half up to n decimals (0 for a whole number), its unit kept.
void RoundTo(Calc& c, int decimals);

// X <- register r with its label and the stored-value annunciator "S".
void ShowVariable(Calc& c, int r, std::string_view label);

// The label written into the pending label, a character at a time from the right.
void WriteLabel(Calc& c, std::string_view text);

// Nothing to show: "nonE" in the main field, the entry and calculation cleared, the cycle ended. Unlike the
// engine's error path the key's label and annunciators stay.
void ShowNothing(Calc& c);

// Register r <- value, its unit cleared: the register ParseText would make of the value's decimal text
// (its first twelve significant digits, cut), built from the digits directly.
void LoadDecimal(Calc& c, int r, ExactDecimal value);

// The stored shop values kept in the settings store.
enum class SavedVariable { NumberOfTeeth, DrillPoint, DrillSize, WeightPerCubic };
// Writes the variable's register under its settings key.
void SaveVariable(Calc& c, SavedVariable variable);

}  // namespace torvane::machinist
