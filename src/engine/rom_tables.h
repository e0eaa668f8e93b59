// The fixed tables built at start-up: memory map, denominators, unit keys, indicator words, jumpers, model
// flags.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/key_codes.h"
#include "numeric/display.h"

namespace torvane {

// Memory register of a digit key after Store or Rcl: M1..M9 are registers 40..48 (0 is never used so).
inline constexpr std::array<int, 10> kMemoryRegister{40, 40, 41, 42, 43, 44, 45, 46, 47, 48};

// Fraction denominator of each accuracy index (gixDenominatorAccuracy 0..5): the display's table.
inline constexpr const auto& kDenominators = kFractionDenominators;

// Unit-key tables, [key code][model column]: which keys the key cycle classifies as unit keys.
inline constexpr int kUnitKeyModelColumns = 17;
using UnitKeyTable = std::array<std::array<bool, kUnitKeyModelColumns>, keys::kKeyCount>;

// The unshifted table (second = false) or the second-function table (second = true); both models alike.
constexpr UnitKeyTable BuildUnitKeyTable(bool second) {
    UnitKeyTable table{};
    auto mark = [&table](int code) {
        for (int model = 0; model <= 1; ++model) {
            table[static_cast<std::size_t>(code)][static_cast<std::size_t>(model)] = true;
        }
    };
    mark(keys::kKeyMm);
    mark(keys::kKeyInch);
    mark(keys::kKeyThousandths);
    if (second) {
        // Weight and length units, and Alpha on 8.
        for (int code = keys::kKey1; code <= keys::kKey9; ++code) mark(code);
    }
    return table;
}

// Lookup in the unshifted or second-function table; false for any code or model outside the tables.
bool IsUnitKey(bool second, int code, int model);

// Indicator words by annunciator index (empty where an annunciator has no word).
inline constexpr int kAnnunciatorCount = 31;
inline constexpr std::array<std::string_view, kAnnunciatorCount> kAnnunciatorLabel{
    "M", "S", "MM", "/REV", "DRILL", "SIZE", "/MIN", "", "CU", "SQ", "C", "M", "M", "FEET", "INCH"};

// Annunciator shown at each position of the indicator line; positions 14..16 are empty (-1).
inline constexpr int kLabelRowPositions = 17;
inline constexpr std::array<int, kLabelRowPositions> kLabelRowOrder{0,  1,  2,  3,  4, 5,  8,  9, 10,
                                                                    11, 12, 13, 14, 6, -1, -1, -1};

// The words of the indicator line in position order: a lit annunciator's word, else as many spaces as it has
// characters.
std::string BuildLabelRow(const std::array<bool, kAnnunciatorCount>& annunciators);

// The indicator line of the display: the label row with adjacent words parted ("FEET INCH", "S MM",
// "DRILL SIZE", "SQ CM"). The caller lights annunciator 0 itself when a memory is held or all segments show.
std::string BuildIndicatorLine(const std::array<bool, kAnnunciatorCount>& annunciators);

// Configuration jumpers of the bench: caption and the bit a two-digit hexadecimal script value sets it by.
struct JumperDef {
    std::string_view caption;
    unsigned bit;
    bool visible;
    bool setByDefault;
};
inline constexpr int kJumperCount = 8;
inline constexpr int kJumperLite = 0;          // model index 1 at the next hardware reset
inline constexpr int kJumperMetric = 1;        // metric preference at hardware reset (6145)
inline constexpr int kJumperShowMessages = 5;  // reset messages stay 1000 ms
inline constexpr std::array<JumperDef, kJumperCount> kJumpers{{
    {"jp1-mport2", 0x01, true, false},
    {"jp2-mport4      metric", 0x02, true, false},
    {"jp3-mport6", 0x04, true, false},
    {"jp7b-mport7b", 0x08, true, false},
    {"mport3", 0x10, true, false},
    {"Show Mess", 0x80, true, true},
    {"", 0x40, true, false},
    {"", 0x100, false, false},
}};

// The jumpers as the bench first shows them.
std::array<bool, kJumperCount> DefaultJumpers();

// All jumpers set at once from a value: a jumper is set when the value AND its bit is not 0.
std::array<bool, kJumperCount> JumpersFromValue(unsigned value);

// Flags set at model set-up, the same for both models.
struct ModelFlags {
    bool tapeReviewAvailable;
    bool parenthesesEnabled;
    // Display limits of feet-family values in inches: linear, square, cubic.
    std::array<std::string_view, 3> feetLimits;
};
inline constexpr ModelFlags kModelFlags{true, false, {"1199999999.94", "14399999999.2", "172799999991.0"}};

}  // namespace torvane
