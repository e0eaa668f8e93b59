// The clean-up of the display's words into a tape label and operator.
#pragma once

#include <string>
#include <string_view>

#include "journal/tape_strings.h"

namespace torvane::tape {

// First pass over the display label (label field, a space, indicator line): function and variable words
// that the row's operator already names are removed, the indicator words kept. Changes op for the words
// that are no operator ("inch"), and clears it for a drill size's function row (clearOperator).
// chars: what the label holds (HeldChars of it, or more); kept true of the label as it changes.
void CleanLabelWords(std::string& label, std::string& op, bool functionRow, bool clearOperator,
                     HeldChars& chars);
inline void CleanLabelWords(std::string& label, std::string& op, bool functionRow, bool clearOperator) {
    HeldChars chars(label);
    CleanLabelWords(label, op, functionRow, clearOperator, chars);
}

// Second pass, after the value was cleaned: spaces, "STORED", the memory and minus marks. The display's
// minus sign "_" found here moves to the value.
// chars: what the label holds, or more.
void CleanLabelMarks(std::string& label, std::string& value, const HeldChars& chars);

// The label and operator columns as written: the display's "_" word endings spelled out, in place.
// chars: what the text holds, or more.
void LabelColumn(std::string& label, const HeldChars& chars);
void OperatorColumn(std::string& op, const HeldChars& chars);
inline void LabelColumn(std::string& label) {
    LabelColumn(label, HeldChars(label));
}
inline void OperatorColumn(std::string& op) {
    OperatorColumn(op, HeldChars(op));
}

}  // namespace torvane::tape
