// Pasted text turned into the key codes the paste command presses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// The degree sign as the cleaned text holds it (Latin-1).
inline constexpr char kPasteDegree = '\xB0';

// Cleans pasted text in one pass, linear in its length. The text is UTF-8; a byte that does not begin a
// valid UTF-8 sequence is read as Latin-1, so Latin-1 text pastes too. Minus signs and dashes read as "-",
// non-breaking and other spaces, tabs and line ends as a space, primes and curly quotes as "'" and "\"",
// the ordinal and degree signs as the degree sign, fraction and division slashes as "/"; any other
// character beyond Latin-1 is dropped. Each run of spaces then becomes one space, left out at the start,
// before "-" or "/" and after "/". The result is Latin-1.
std::string NormalisePasteText(std::string_view text);

// Key codes for the characters of cleaned text, read as one number. Digits press their keys; the decimal
// separator the point (another "." or "," is a thousands separator and is skipped); "/" the fraction bar;
// a leading "-" the sign change, pressed after the first digit while the number is being keyed in (before
// it, the new entry would start positive again). After a whole number: "'" is Feet, "\"" Inch, the degree
// sign a point (degrees, then minutes: after it "'" is the second point, for the seconds); a space is Inch
// in a text with a fraction bar (5 3/4), and so is "-" followed by a digit (5-3/4); "-" followed by a space
// is Feet (the display's own 5- 3). Every other character is skipped.
std::vector<int> PasteKeys(std::string_view normalised, char decimalSeparator);

}  // namespace torvane
