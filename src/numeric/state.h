// The engine state record: every field starts at zero, false or empty; the resets set the rest.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "numeric/register.h"

namespace torvane {

// Display message that replaces the number.
struct DisplayMessage {
    std::string text = "        ";
    std::uint8_t length = 0;  // 0 = none
    std::uint8_t kind = 0;
    std::uint8_t points = 0;  // low and high nibble: point counters
};

// Entry buffer: the extra fields of feet-inch-fraction and degrees-minutes-seconds entries.
struct EntryBuffer {
    std::int16_t giEntryOrigin = 0;
    std::int16_t giEntryState = 0;  // 0 digits, 1 second field, 2 third field, 3 denominator
    bool gbEntryPoint = false;
    bool gbEntryFeet = false;
    bool gbEntryInch = false;
    bool gbEntryBar = false;
    bool gbEntryDms = false;
    bool gbEntryOverflow = false;
    std::string gsEntryNumerator = "  ";
    std::string gsEntryDenominator = "  ";
    std::string gsEntryInches = "  ";
};

// Fraction field of the display: slots 0 numerator, 1 unused, 2 denominator, 3 separator.
struct FractionField {
    std::array<std::string, 4> slot{"  ", "  ", "  ", "  "};
    std::uint8_t flags = 0;  // 0x01 numerator, 0x02 denominator, 0x04/0x08 fixed separator, 0x10 computed
};

// Which multi-key machinist function owns the next keys (gixFunctionMode).
enum class FunctionMode : std::int16_t {
    Normal = 0,
    ThreadSizeChosen = 1,   // a thread size chosen: its pitch may be typed
    ThreadPitchTyping = 2,  // pitch digits being typed
    ThreadTypingEnded = 3,  // pitch typing ended at a limit: "SIZE" stays lit
    ThreadPitchChosen = 4,  // a table pitch chosen: Thread Size steps to the next pitch
    DrillLookup = 5,        // a drill lookup done: Drill Size, + and - step
    DrillShown = 6,         // a table drill showing
    Alpha = 7,              // a letter drill being chosen
    Store = 10,             // Store pressed in the normal state
    ThreadClass = 11,       // the thread class showing
};

// Right-triangle solver: the last three distinct quantities keyed in (registers 15..18, kNotKnown for none)
// and whether one was keyed in since the last solve.
inline constexpr std::int16_t kNotKnown = 255;
struct KnownSides {
    std::int16_t newest = kNotKnown;
    std::int16_t previous = kNotKnown;
    std::int16_t oldest = kNotKnown;
    bool bSolvePending = false;
};

struct CalcState {
    // Key cycle.
    bool gbCalculatorOn = false;
    bool gbTimedOut = false;
    bool gbHoldNextKey = false;
    std::uint8_t gixHeldKey = 0;
    std::uint8_t gixCurrentKey = 0;
    std::uint8_t gixPreviousKey = 0;
    std::int16_t gixLastKey = 0;
    std::uint32_t giKeyRepeatCount = 0;  // presses of the same key after the first; wide enough never to wrap
    bool gbPrefixRepeat = false;
    bool gbIsUnitKey = false;
    std::int16_t gixLastUnitKey = 0;
    bool gbUnitKeyToggle = false;
    bool gbUnitKeyRepeat = false;
    bool gbJustReset = false;
    bool gbBuildInfoArmed = false;
    std::int16_t gixKeyResultKind = 0;
    std::int16_t gixLastResultKind = 0;
    bool gbValuePlaced = false;
    bool gbKeepAnnunciators = false;
    bool gbPreferenceMode = false;
    bool gbTapeReview = false;
    bool gbTapeReviewAvailable = false;
    bool gbTapeSuppress = false;
    bool gbSkipDisplayRefresh = false;
    std::int32_t gixModel = 0;
    bool gbEntering = false;
    bool gbEntryHasPoint = false;
    std::int32_t gixLastOperation = 0;
    std::int16_t giStackTop = 0;
    FunctionMode gixFunctionMode = FunctionMode::Normal;

    // Number entry.
    EntryBuffer gtEntry;

    // Operations and evaluation.
    bool gbPercentDone = false;
    bool gbPercentChain = false;
    bool gbParenthesesEnabled = false;

    // Preferences (persisted under the same names).
    std::uint8_t gixPermanentDenominatorAccuracy = 0;
    std::uint8_t gixDenominatorAccuracy = 0;
    std::int16_t mixPreferedFunctionalRounding = 0;
    bool gbPreferenceIsMetric = false;
    std::array<std::uint8_t, 4> gaixPreferredDisplayUnit{};  // by kind 1 length, 2 area, 3 volume
    bool gbFixedFraction = false;
    bool gbIsOrderChain = false;
    std::uint8_t gixCurrentWeightPerCubic = 0;
    std::uint8_t gixCurrentWeightUnit = 0;
    std::int16_t gixPreferenceIndex = 0;
    std::int16_t gixPreferredUnitIndex = 0;

    // Exponent display and float preferences, reset by ResetPreferences.
    bool gbIsPermExponentEnabled = false;
    bool gbIsExponentEnabled = false;
    bool gbIsDegreeFloat = false;
    bool gbIsLinearMetricFloat = false;

    // Machinist defaults set by the full reset and Clear All, and the thread classes (persisted).
    bool gbIsCutSpeedEntered = false;
    bool gbIsCutFeedValid = false;
    bool gbIsFeedRatePreferred =
        false;                       // feed rate or RPM typed more recently than feed per tooth or cut feed
    bool gbIsDrillNotFound = false;  // the last drill look-up found no size
    std::int16_t gixSolvePath = 0;   // the cycled function's solution path; the alpha letter number
    std::int16_t giBoltHole = 0;     // bolt pattern: the next hole, the count while the set-up shows
    std::int16_t giBoltStep = 0;     // bolt pattern: set-up step 0..5, or 0 X and 1 Y of a hole
    std::uint8_t giOstrelUSThreadClassNumber = 0;
    std::uint8_t giOstrelUSThreadClassLetter = 0;
    std::uint8_t giOstrelMetricThreadClassNumber = 0;
    std::uint8_t giOstrelMetricThreadClassLetter = 0;
    // The chosen thread: a table row (or the first row of its size), and the class in force for it.
    bool gbThreadFromTable = false;
    std::int16_t giThreadRow = 0;
    std::uint8_t giThreadClassNumber = 0;
    std::uint8_t giThreadClassLetter = 0;
    // Limits on the pitch digits typed after a thread size, set by the size display.
    std::int16_t giThreadDigitsAllowed = 0;
    bool gbThreadPointAllowed = false;
    bool gbThreadUnitAllowed = false;
    bool gbThreadEndAtLimit = false;
    bool gbThreadClassMetric = false;  // the thread class key works on the metric pair

    // Right-triangle solver: the quantities keyed in, which ones the last solve computed, whether the angle
    // was keyed in as a positive number, and whether eRegTypedAngle holds it.
    KnownSides gtKnownSides;
    bool gbAngleSolved = false;
    bool gbAdjacentSolved = false;
    bool gbOppositeSolved = false;
    bool gbHypotenuseSolved = false;
    bool gbAnglePositive = false;
    bool gbAngleKeyed = false;

    // Units.
    bool gbLinearDecimal = false;  // plain inch and feet values show decimals
    bool gbFineFraction = false;   // 1/64 display accuracy toggled by the fraction key
    bool gbWeightTyped = false;

    // Model configuration.
    std::string gsCalcModel;
    std::array<bool, 8> gaiJumpers{};           // bench jumper boxes; jumper 5 ("Show Mess") set by default
    std::array<std::string, 3> gasFeetLimit{};  // display limits of feet values: linear, square, cubic

    // Display image stores.
    std::int16_t giDisplayDecimals = -2;  // -2 floating, n >= 0 fixed
    FractionField gtFraction;
    bool gbNumberShown = false;
    std::uint8_t gbyFractionNumerator = 0;
    std::uint8_t gbyFractionDenominator = 0;

    // The display image as last built: 0 label, 1 main field, 2 fraction field, 3 indicator line.
    std::array<std::string, 4> gasDisplayField{};

    // Tape ring of the handheld: 32 slots, each a value, its operation code and its entry number.
    std::array<Register, 32> gaTapeRing{};
    std::array<std::int16_t, 32> gaiTapeRingCode{};
    std::array<std::int16_t, 32> gaiTapeRingNumber{};
    std::int16_t giTapeWrite = 0;    // slot the next record fills
    std::int16_t giTapeReview = 0;   // slot shown in review
    std::int16_t giTapeTotal = 0;    // slot of the last recorded total
    std::int16_t giTapeCounter = 0;  // records since the ring was cleared
    std::string gsLabel = "     ";
    std::string gsLabelPending = "     ";
    std::array<bool, 31> gaiAnnunciator{};
    std::array<bool, 30> gaiSavedAnnunciator{};
    std::string gsSavedLabel = "     ";
    DisplayMessage gtMessage;
};

}  // namespace torvane
