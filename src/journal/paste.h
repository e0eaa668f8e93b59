// Pasted text turned into the key codes the paste command presses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// Collapses each run of spaces to one, then joins " -", " /" and "/ " (linear in the length of the text).
std::string NormalisePasteText(std::string_view text);

// Key codes for the characters of already normalised text: digits, the decimal separator (point key), "/"
// (fraction bar), a leading "-" (sign change) and the space of a mixed fraction (Inch). Other characters
// are skipped. The sign change is pressed after the first digit, while the number is being keyed in: pressed
// before it, the new entry would start positive again and the sign would be lost.
std::vector<int> PasteKeys(std::string_view normalised, char decimalSeparator);

}  // namespace torvane
