// The value column's number rounded and padded to the tape's decimal places.
#pragma once

#include <string>
#include <string_view>

#include "journal/tape_journal.h"
#include "journal/tape_strings.h"

namespace torvane {

// value as the row writer built it (digits, the separator, a sign, maybe a fraction or marks). Values under
// "Float" and raw entries (holding "^") come back unchanged, and so does anything this cannot read as a
// plain decimal: a fraction, feet-inch or degrees-minutes-seconds value keeps its own digits. A whole
// number always ends with the separator; a value that rounds to zero carries no minus sign. entering: a
// number is being keyed in (the value is not normalised then).
std::string FormatTapeValue(std::string_view value, const TapeFormat& format, bool entering, char separator);

// The display's value text as the row writer first cleans it: runs of spaces made one, upper case, "//" and
// " / " made a plain fraction bar, a trailing "_" (the display's minus) made "-".
// held: what the value holds (tape::HeldChars of it).
void CleanValueText(std::string& value, const tape::HeldChars& held);
inline void CleanValueText(std::string& value) {
    CleanValueText(value, tape::HeldChars(value));
}

// What the value column is written from besides the value.
struct ValueColumnInputs {
    std::string_view op;        // the row's operator as cleaned so far: a trailing "_" signs the value
    std::string_view fraction;  // the display's fraction field, joined when the value holds no fraction
    bool entryBar = false;      // a value keyed as a raw entry
    char separator = '.';
    TapeFormat format;
    bool entering = false;
    bool separatorRow = false;  // the row is an empty separator: no value
};

// The value column from the cleaned value text, in place; scratch is working storage. Returns whether the
// value overflowed (value "OFLO"; the row's label and operator are then cleared).
bool ValueColumn(std::string& value, const ValueColumnInputs& in, std::string& scratch);

}  // namespace torvane
