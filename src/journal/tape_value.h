// The value column's number rounded and padded to the tape's decimal places.
#pragma once

#include <string>
#include <string_view>

#include "journal/tape_journal.h"

namespace torvane {

// value as the row writer built it (digits, the separator, a sign, maybe a fraction or marks). Values under
// "Float" and raw entries (holding "^") come back unchanged, and so does anything this cannot read as a
// plain decimal: a fraction, feet-inch or degrees-minutes-seconds value keeps its own digits. A whole
// number always ends with the separator; a value that rounds to zero carries no minus sign. entering: a
// number is being keyed in (the value is not normalised then).
std::string FormatTapeValue(std::string_view value, const TapeFormat& format, bool entering, char separator);

}  // namespace torvane
