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

// A finished value for the key cycle to place on the stack: the entry is abandoned.
void PlaceValue(Calc& c, std::string_view label) {
    c.gbValuePlaced = true;
    PutLabel(c, label);
    ClearKeyFlags(c, kKeyOperand);
    c.gbEntering = false;
}

void SaveAccumulator(Calc& c) {
    SaveSettingRegister(c, Setting::eMem1);
    SaveSettingRegister(c, Setting::eMemoryCount);
}

// Rcl M+ and each further M+: TOTAL, AVG, COUNT by the repeat count.
void ShowAccumulation(Calc& c) {
    Copy(c, eRegX, eMem1);
    ClearKeyFlags(c, kKeyRcl);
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
    ClearKeyFlags(c, kKeyUnitScaled);
    ReadTop(c, eRegY);
    Copy(c, eRegX, eMem1);
    if (UnitCode(c, eRegY) == 0) {
        // A plain value takes the memory's unit: 3 inches then a plain 2 adds 2 inches, 3 feet and 2 adds 2
        // feet.
        TakeUnitOf(c, eRegY, eRegX);
        PushSlot(c, eRegY);
    }
    if (HasKeyFlag(c, kKeySecond)) {
        Negate(c, eRegY);
        PutLabel(c, "M-  ");
    } else {
        PutLabel(c, "M+  ");
    }
    // A value of another dimension stops here with "DIM ", the memory and its count unchanged.
    Operate(c, kOpAdd);
    if (HasKeyFlag(c, kKeyUnitResult)) ShowInDisplayUnit(c);
    Copy(c, eMem1, eRegX);

    Copy(c, eRegX, eMemoryCount);
    LoadSmall(c, eRegY, 1);
    Add(c);
    Copy(c, eMemoryCount, eRegX);

    ClearKeyFlags(c, kKeyOperand);
    c.gbEntering = false;
    SaveAccumulator(c);
}

}  // namespace

void StoreKey(Calc& c) {
    if (c.gixFunctionMode == FunctionMode::Store) {
        c.gixFunctionMode = FunctionMode::Normal;
    } else if (c.gixFunctionMode == FunctionMode::Normal) {
        ClearRegister(c, eRegX);
        c.gixFunctionMode = FunctionMode::Store;
    }
    if (c.gbPreferenceMode) {
        PreferenceKey(c, true);
        return;
    }
    ToggleKeyFlags(c, kKeyStore);  // a second Store cancels the first
    ClearKeyFlags(c, kKeyRcl);
    RestoreIndicators(c);
}

void RecallKey(Calc& c) {
    const bool secondOrRecall = HasKeyFlag(c, kKeySecond | kKeyRcl);
    if (c.gixFunctionMode == FunctionMode::Store || secondOrRecall) {
        c.gixFunctionMode = FunctionMode::Normal;
    }
    c.gaiAnnunciator.fill(false);
    if (secondOrRecall) {
        if (HasKeyFlag(c, kKeyRcl)) {
            // Rcl Rcl: the memory is shown once more before it is cleared.
            Copy(c, eRegX, eMem1);
            PlaceValue(c, "M+  ");
        }
        ClearKeyFlags(c, kKeySecond | kKeyRcl);
        c.gixLastKey = 21;
        ClearAccumulator(c);
        return;
    }
    SetKeyFlags(c, kKeyRcl);
    ClearKeyFlags(c, kKeyStore);
    RestoreIndicators(c);
}

void MemoryPlusKey(Calc& c) {
    if (HasKeyFlag(c, kKeyRcl)) {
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
    if (c.gixFunctionMode == FunctionMode::Store) c.gixFunctionMode = FunctionMode::Normal;
    if (HasKeyFlag(c, kKeyStore)) {
        FinishCalculation(c, 255);
        ReadTop(c, eRegX);
        SetTopCode(c, kOpNone);
        if (HasKeyFlag(c, kKeyUnitResult)) ShowInDisplayUnit(c);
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
        SetKeyFlags(c, kKeyOperand);
        c.gbEntering = false;
    }
    PutLabel(c, "MEM-" + std::to_string(digit));
    ClearKeyFlags(c, kKeyPrefixes | kKeyUnitScaled);
}

}  // namespace torvane
