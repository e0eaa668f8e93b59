// The preference dialog's choices: the caption of each entry and the value it stands for, the defaults that
// Restore Default puts back, and the dialog's texts.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/engine.h"
#include "journal/tape_journal.h"

namespace torvane {

struct PreferenceChoice {
    std::string_view caption;
    int value;
};

// Fraction accuracy 0..5, each fraction followed by the inch mark.
inline constexpr std::array<PreferenceChoice, 6> kAccuracyChoices{
    {{"1/2\"", 0}, {"1/4\"", 1}, {"1/8\"", 2}, {"1/16\"", 3}, {"1/32\"", 4}, {"1/64\"", 5}}};
// Preferred unit codes; the volume list is in the same order as the area list.
inline constexpr std::array<PreferenceChoice, 4> kAreaChoices{
    {{"Standard", 0}, {"Square Feet", 8}, {"Square Inches", 4}, {"Square Meters", 20}}};
inline constexpr std::array<PreferenceChoice, 4> kVolumeChoices{
    {{"Standard", 0}, {"Cubic Feet", 8}, {"Cubic Inches", 4}, {"Cubic Meters", 20}}};
// Chained arithmetic 0 or 1.
inline constexpr std::array<PreferenceChoice, 2> kMathChoices{{{"Order of Operations", 0}, {"Chaining", 1}}};
// Fixed denominator 0 or 1.
inline constexpr std::array<PreferenceChoice, 2> kFractionalModeChoices{{{"Standard", 0}, {"Constant", 1}}};
inline constexpr std::array<PreferenceChoice, 3> kRoundingChoices{
    {{"0.0000", 0}, {"0.000", 1}, {"Float", 2}}};
// Metric units 0 or 1.
inline constexpr std::array<PreferenceChoice, 2> kUnitFormatChoices{{{"U.S.", 0}, {"Metric", 1}}};
// Weight-per-volume unit codes.
inline constexpr std::array<PreferenceChoice, 4> kWeightUnitChoices{{{"Pounds per Cubic Foot", 43},
                                                                     {"Pounds per Cubic Inch", 41},
                                                                     {"Metric Tons per Cubic Meter", 44},
                                                                     {"Kilograms per Cubic Meter", 45}}};
// Tape decimal places 0..4, or the value as displayed (5).
inline constexpr std::array<PreferenceChoice, 6> kTapePlacesChoices{
    {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"Float", 5}}};

// The index of the entry that stands for value, or -1 when none does.
int ChoiceIndex(std::span<const PreferenceChoice> choices, int value);

// What Restore Default chooses: 1/64, standard units and fractions, four decimals, U.S. units, order of
// operations, 490 pounds per cubic foot.
PreferenceValues DefaultPreferences();
// Float, no trailing zeros.
inline constexpr TapeFormat kDefaultTapeFormat{5, false};

inline constexpr std::string_view kCalculatorPageCaption = "Calculator Preferences ";
inline constexpr std::string_view kTapePageCaption = "Tape Preferences ";
inline constexpr std::string_view kResetPreferencesQuestion = "Reset preferences?";
inline constexpr std::string_view kResetTapePreferencesQuestion = "Reset tape preferences?";
inline constexpr std::string_view kWeightNotNumericMessage =
    "Please enter a numeric value for Weight per Volume";

}  // namespace torvane
