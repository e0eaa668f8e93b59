// The clean-up of the display's words into a tape label and operator.
#pragma once

#include <string>
#include <string_view>

namespace torvane::tape {

// First pass over the display label (label field, a space, indicator line): function and variable words
// that the row's operator already names are removed, the indicator words kept. Changes op for the words
// that are no operator ("inch"), and clears it for a drill size's function row (clearOperator).
void CleanLabelWords(std::string& label, std::string& op, bool functionRow, bool clearOperator);

// Second pass, after the value was cleaned: spaces, "STORED", the memory and minus marks. The display's
// minus sign "_" found here moves to the value.
void CleanLabelMarks(std::string& label, std::string& value);

// The label and operator columns as written: the display's "_" word endings spelled out, in place.
void LabelColumn(std::string& label);
void OperatorColumn(std::string& op);

}  // namespace torvane::tape
