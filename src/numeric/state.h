// The engine state record: every field starts at zero, false or empty; the resets set the rest.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace torvane {

// Display message that replaces the number.
struct DisplayMessage {
    std::string text = "        ";
    std::uint8_t length = 0;  // 0 = none
    std::uint8_t kind = 0;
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
    std::uint8_t giKeyRepeatCount = 0;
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
    std::int16_t gixFunctionMode = 0;

    // Display image stores.
    std::string gsLabel = "     ";
    std::string gsLabelPending = "     ";
    std::array<bool, 31> gaiAnnunciator{};
    std::array<bool, 30> gaiSavedAnnunciator{};
    std::string gsSavedLabel = "     ";
    DisplayMessage gtMessage;
};

}  // namespace torvane
