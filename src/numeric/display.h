// The display image: the four texts of the handheld's liquid-crystal display built from the engine state,
// and the writers the key handlers use to put words, numbers and fractions on it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "numeric/calc.h"

namespace torvane {

// Annunciator indices that mean something to the display (0..6 and 8..14 are the indicator words).
inline constexpr int kIndicatorMemory = 0;    // "M"
inline constexpr int kIndicatorS = 1;         // "S"
inline constexpr int kIndicatorMm = 2;        // "MM"
inline constexpr int kIndicatorPerRev = 3;    // "/REV"
inline constexpr int kIndicatorDrill = 4;     // "DRILL"
inline constexpr int kIndicatorSize = 5;      // "SIZE"
inline constexpr int kIndicatorPerMin = 6;    // "/MIN"
inline constexpr int kIndicatorCu = 8;        // "CU"
inline constexpr int kIndicatorSq = 9;        // "SQ"
inline constexpr int kIndicatorC = 10;        // "C" of "CM"
inline constexpr int kIndicatorM = 11;        // "M" of "CM", "MM" and metre
inline constexpr int kIndicatorMetricM = 12;  // second "M" of "MM"
inline constexpr int kIndicatorFeet = 13;     // "FEET"
inline constexpr int kIndicatorInch = 14;     // "INCH"
inline constexpr int kIndicatorDegrees = 18;  // angle in degrees: the fraction field shows the degree sign
inline constexpr int kIndicatorAllSegments = 19;  // test pattern with every segment lit
inline constexpr int kIndicatorLargeNumber = 20;  // two decimals in the fraction field
inline constexpr int kIndicatorReduceFraction = 22;
inline constexpr int kIndicatorNegative = 25;
inline constexpr int kIndicatorPerVolume = 28;  // first blank of the label becomes "/"

// Fraction field flags.
inline constexpr std::uint8_t kFractionShowNumerator = 0x01;
inline constexpr std::uint8_t kFractionShowDenominator = 0x02;
inline constexpr std::uint8_t kFractionBarRight = 0x04;  // " /"
inline constexpr std::uint8_t kFractionBarLeft = 0x08;   // "/ "; both bits "//"
inline constexpr std::uint8_t kFractionBarComputed = 0x10;

// Display denominators of the fraction accuracy index 0..5.
inline constexpr std::array<int, 6> kFractionDenominators{2, 4, 8, 16, 32, 64};

// --- The image ---

// Called by the key cycle after every key and by the reset messages: builds the label, main, fraction and
// indicator fields into c.gasDisplayField and saves the indicators and label into the image copy. Leaves
// eRegX changed (sign taken off, unit stepped up, digits laid out) and uses eRegY and eRegFraction as
// scratch.
void Refresh(Calc& c);
// Prefix keys: with the keep-image flag set, the indicators and label saved at the last Refresh come back.
void RestoreIndicators(Calc& c);
// The saved indicators and label are cleared (leaving preference mode).
void ClearSavedImage(Calc& c);
// The key cycle's first step: the fraction field loses its slots and flags.
void ClearFraction(Calc& c);
// Denominator of fractions shown now: 64 with the fine fraction toggled, else the accuracy preference.
int DisplayDenominator(const Calc& c);

// --- Message writers (the main field) ---

void SetMessage(Calc& c, std::string_view text);  // length = its length, point counters 0
void ClearMessage(Calc& c);                       // eight spaces, length 0
void ShiftIntoMessage(Calc& c, char ch);          // first character dropped, ch appended at the right
void MarkPoint(Calc& c);                          // a point after the character shifted in last
// Digits WriteNumber shows for register r (a value with its point, not an entry count): the position of the
// last non-zero digit among the first eight, at least the units digit's position.
int DigitCount(const Calc& c, int r);
// At least minDigits (at most eight) digits of r shifted into the message, with the point after the units
// digit unless the units digit comes last and minDigits is 0.
void WriteNumber(Calc& c, int minDigits, int r);
void WriteSmallNumber(Calc& c, int n);  // WriteNumber for 0 <= n <= 255; registers untouched
// WriteNumber of eRegX, keeping the zeros typed after the point of a number being keyed in.
void WriteX(Calc& c);

// --- Label writers (gsLabelPending) ---

void ShiftIntoLabel(Calc& c, char ch);
void WriteIntegerToLabel(Calc& c, int r);  // the integer digits of r, the last five of them at most
void WriteSmallNumberToLabel(Calc& c, int n);

// --- Fraction field writers ---

void SetFractionText(Calc& c, std::string_view text);  // slot 0 (two characters), flags: numerator shown
// The integer part of r (0..99, error "MATH" above) into slot 0..3 as two characters, a tens digit 0 blank.
void PutFractionDigits(Calc& c, int slot, int r);
void SetFractionFlags(Calc& c, std::uint8_t flags);
// The fractional part of Y - X (units respected) to the nearest 64th, reduced, into gbyFractionNumerator and
// gbyFractionDenominator. X and Y are kept.
void SixtyFourths(Calc& c);

}  // namespace torvane
