// The memories: the accumulating memory with its count and the nine memories M1..M9.
#include "engine/memories.h"

#include <cstdint>
#include <string>

#include "engine/operations.h"
#include "engine/preferences.h"
#include "engine/reset.h"
#include "engine/rom_tables.h"
#include "engine/settings_keys.h"
#include "engine/tape_ring.h"
#include "numeric/arithmetic.h"
#include "numeric/display.h"
#include "numeric/primitives.h"
#include "numeric/units.h"

namespace torvane {
namespace {

// Function mode of the machinist framework set by Store and ended by the next key.
constexpr int kModeStore = 10;

// A finished value for the key cycle to place on the stack: the entry is abandoned.
void PlaceValue(Calc& c, std::string_view label) {
    c.gbValuePlaced = true;
    PutLabel(c, label);
    c.gbyKeyFlags &= static_cast<std::uint8_t>(~kKeyOperand);
    c.gbEntering = false;
}

void SaveAccumulator(Calc& c) {
    SaveSettingRegister(c, Setting::eMem1);
    SaveSettingRegister(c, Setting::eMemoryCount);
}

// Rcl M+ and each further M+: TOTAL, AVG, COUNT by the repeat count.
void ShowAccumulation(Calc& c) {
    Copy(c, eRegX, eMem1);
    c.gbyKeyFlags &= static_cast<std::uint8_t>(~kKeyRcl);
    switch (c.giKeyRepeatCount % 3) {
        case 0:
            PlaceValue(c, "TOTAL");
            break;
        case 1:
            if (IsZero(c, eMemoryCount)) {
                ClearRegister(c, eRegX);
            } else {
                Copy(c, eRegY, eMemoryCount);
                Operate(c, kOpDivide);
            }
            PlaceValue(c, "AVG ");
            break;
        default:
            Copy(c, eRegX, eMemoryCount);
            PlaceValue(c, "COUNT");
            break;
    }
}

void Accumulate(Calc& c) {
    // Each press is an accumulation of its own, never a repeat of the one before.
    c.gixLastKey = 254;
    FinishCalculation(c, 255);
    c.gbyKeyFlags &= static_cast<std::uint8_t>(~kKeyUnitScaled);
    ReadTop(c, eRegY);
    Copy(c, eRegX, eMem1);
    if (UnitCode(c, eRegY) == 0) {
        // A plain value takes the memory's unit: 3 inches then a plain 2 adds 2 inches, 3 feet and 2 adds 2
        // feet.
        TakeUnitOf(c, eRegY, eRegX);
        PushSlot(c, eRegY);
    }
    if (c.gbyKeyFlags & kKeySecond) {
        Negate(c, eRegY);
        PutLabel(c, "M-  ");
    } else {
        PutLabel(c, "M+  ");
    }
    // A value of another dimension stops here with "DIM ", the memory and its count unchanged.
    Operate(c, kOpAdd);
    if (c.gbyKeyFlags & kKeyUnitResult) ShowInDisplayUnit(c);
    Copy(c, eMem1, eRegX);

    Copy(c, eRegX, eMemoryCount);
    LoadSmall(c, eRegY, 1);
    Add(c);
    Copy(c, eMemoryCount, eRegX);

    c.gbyKeyFlags &= static_cast<std::uint8_t>(~kKeyOperand);
    c.gbEntering = false;
    SaveAccumulator(c);
}

}  // namespace

void StoreKey(Calc& c) {
    if (c.gixFunctionMode == kModeStore) {
        c.gixFunctionMode = 0;
    } else if (c.gixFunctionMode == 0) {
        ClearRegister(c, eRegX);
        c.gixFunctionMode = kModeStore;
    }
    if (c.gbPreferenceMode) {
        PreferenceKey(c, true);
        return;
    }
    c.gbyKeyFlags ^= kKeyStore;  // a second Store cancels the first
    c.gbyKeyFlags &= static_cast<std::uint8_t>(~kKeyRcl);
    RestoreIndicators(c);
}

void RecallKey(Calc& c) {
    const bool secondOrRecall = (c.gbyKeyFlags & (kKeySecond | kKeyRcl)) != 0;
    if (c.gixFunctionMode == kModeStore || secondOrRecall) {
        c.gixFunctionMode = 0;
    }
    c.gaiAnnunciator.fill(false);
    if (secondOrRecall) {
        if (c.gbyKeyFlags & kKeyRcl) {
            // Rcl Rcl: the memory is shown once more before it is cleared.
            Copy(c, eRegX, eMem1);
            PlaceValue(c, "M+  ");
        }
        c.gbyKeyFlags &= static_cast<std::uint8_t>(~(kKeySecond | kKeyRcl));
        c.gixLastKey = 21;
        ClearAccumulator(c);
        return;
    }
    c.gbyKeyFlags |= kKeyRcl;
    c.gbyKeyFlags &= static_cast<std::uint8_t>(~kKeyStore);
    RestoreIndicators(c);
}

void MemoryPlusKey(Calc& c) {
    if (c.gbyKeyFlags & kKeyRcl) {
        if (!c.gbPrefixRepeat) c.giKeyRepeatCount = 0;
        c.gbPrefixRepeat = true;
    } else if (c.giKeyRepeatCount == 0) {
        c.gbPrefixRepeat = false;
    }
    if (c.gbPrefixRepeat) {
        ShowAccumulation(c);
        return;
    }
    Accumulate(c);
}

void MemoryDigit(Calc& c, int digit) {
    if (digit < 1 || digit > 9) c.CalcError(kErrInternal);
    const int memory = kMemoryRegister[static_cast<std::size_t>(digit)];
    if (c.gixFunctionMode == kModeStore) c.gixFunctionMode = 0;
    if (c.gbyKeyFlags & kKeyStore) {
        FinishCalculation(c, 255);
        ReadTop(c, eRegX);
        SetTopCode(c, kOpNone);
        if (c.gbyKeyFlags & kKeyUnitResult) ShowInDisplayUnit(c);
        PushSlot(c, eRegX);
        Copy(c, memory, eRegX);
        SaveSettingRegister(c, MemorySetting(digit));
        c.gaiAnnunciator[kIndicatorS] = true;
    } else {
        c.gaiAnnunciator[kIndicatorS] = true;
        Copy(c, eRegX, memory);
        RecordTapeEntry(c, eRegX, TopCode(c));
        Advance(c);
        PushSlot(c, eRegX);
        c.gbyKeyFlags |= kKeyOperand;
        c.gbEntering = false;
    }
    PutLabel(c, "MEM-" + std::to_string(digit));
    c.gbyKeyFlags &= static_cast<std::uint8_t>(~(kKeySecond | kKeyRcl | kKeyStore | kKeyUnitScaled));
}

}  // namespace torvane
