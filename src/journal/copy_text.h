// The text the copy command puts on the clipboard, built from the display fields.
#pragma once

#include <string>
#include <string_view>

namespace torvane {

// The value the display shows, written as a person would type it and as the paste command reads it back
// (Latin-1): "-" for a negative value (the main field's minus or the label's "_"); a plain number with the
// locale's decimal separator, no trailing point, and the decimals a large number shows in the fraction field
// ("1234567.89"); a fraction after its whole number ("3 3/4", "1/2"); feet and inches as 5' 3 1/2"; degrees,
// minutes and seconds as 30°30'15". A message (" Error  ", "OFLO") is copied as shown, trimmed; a blank
// display copies as "".
std::string CopyText(std::string_view label, std::string_view main, std::string_view fraction,
                     char decimalSeparator = '.');

}  // namespace torvane
