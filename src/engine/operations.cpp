// The operation stack and the evaluation of pending operators in chain or algebraic order.
#include "engine/operations.h"

#include <cstdint>
#include <string>

#include "engine/entry.h"
#include "engine/preferences.h"
#include "engine/tape_ring.h"
#include "numeric/arithmetic.h"
#include "numeric/display.h"
#include "numeric/primitives.h"
#include "numeric/unit_table.h"
#include "numeric/units.h"
#include "version/version.h"

namespace torvane {

namespace {

constexpr int kLastSlot = 15;

// The operation code of a register: the low five bits of flags2.
int CodeOf(const Calc& c, int r) {
    return c.reg(r).flags2 & kOperatorMask;
}

// Keeps the chain marks and ORs in the code; 255 (memories) therefore sets every bit and reads as 31.
void SetCode(Calc& c, int r, int code) {
    Register& reg = c.reg(r);
    reg.flags2 = static_cast<std::uint8_t>((reg.flags2 & 0xe0) | (code & 0xff));
}

int TopRegister(const Calc& c) {
    return SlotRegister(c.giStackTop);
}

// Code of the slot under the top; an empty or one-slot stack has nothing pending below.
int BelowCode(const Calc& c) {
    return c.giStackTop < 0 ? kOpNone : CodeOf(c, SlotRegister(c.giStackTop - 1));
}

// Register 0 becomes the displayed value on top of the stack.
void StoreTop(Calc& c) {
    PushSlot(c, eRegX);
    ClearKeyFlags(c, kKeyOperand);
    c.gbEntering = false;
}

void DivideXBy100(Calc& c) {
    LoadSmall(c, eRegY, 100);
    Divide(c);
}

// An operator waits with its left operand on top: the entry is committed and whatever the new operator's
// precedence allows is evaluated.
void PendOperator(Calc& c, int code) {
    if (!c.gbEntering && !HasKeyFlag(c, kKeyOperand)) {
        // An operator right after another: the new one replaces it.
        ReadTop(c, eRegX);
        const int below = BelowCode(c);
        if (below != kOpNone) RecordTapeEntry(c, eRegX, below);
        ClearKeyFlags(c, kKeyUnitResult | kKeySameUnits);
    }
    CommitEntry(c, code);
    while (MustReduce(c)) Reduce(c);
    SetTopCode(c, code);
    c.gixLastOperation = code;
    ClearKeyFlags(c, kKeyOperand);
}

// Build display of the build-information sequence: the negative program version and, by the repeat count,
// the word "BLD ", all segments, or the model with "1_01".
void BuildDisplay(Calc& c) {
    const ProgramVersion& program = Version();
    const long version = program.major * 10000L + program.minor * 100L + program.revision;
    std::string fraction = std::to_string(version % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    ParseText(c, eRegX, "-" + std::to_string(version / 10000) + "." + fraction);
    c.giDisplayDecimals = program.revision != 0 ? 4 : 2;
    c.gbValuePlaced = true;
    c.giKeyRepeatCount %= 3;
    switch (c.giKeyRepeatCount) {
        case 0:
            PutLabel(c, "BLD ");
            break;
        case 1:
            c.gaiAnnunciator[19] = true;
            break;
        default:
            SetMessage(c, c.gsCalcModel);
            PutLabel(c, "1_01");
            if (c.gaiJumpers[1]) c.gaiAnnunciator[12] = true;
            break;
    }
}

// Only ever writes over a slot of the ring that no entry occupies, or a recorded one that is not the oldest:
// the write position of a full ring holds the oldest entry, which a scratch write would replace.
void OverwriteTapeValue(Calc& c, int slot, int r) {
    if (slot == c.giTapeWrite && TapeEntryCount(c) == kTapeSlots) return;
    c.gaTapeRing[static_cast<std::size_t>(slot)] = c.reg(r);
}

// The tape ring shows the right operand of + or - as it was added: when the newest entry is the plain
// operand just taken into the left operand's unit, it is written again with that unit.
void RetagTapeOperand(Calc& c, const Register& plain, int adopted) {
    if (c.gbTapeSuppress || TapeEntryCount(c) == 0) return;
    const int newest = (c.giTapeWrite + kTapeSlots - 1) % kTapeSlots;
    Register& entry = c.gaTapeRing[static_cast<std::size_t>(newest)];
    const int entryCode = c.gaiTapeRingCode[static_cast<std::size_t>(newest)];
    if ((entryCode != kOpAdd && entryCode != kOpSubtract) || entry.mantissa != plain.mantissa ||
        entry.decimal != plain.decimal || entry.flags != plain.flags) {
        return;
    }
    const std::uint8_t flags2 = entry.flags2;
    entry = c.reg(adopted);
    entry.flags2 = flags2;
}

}  // namespace

void PutLabel(Calc& c, std::string_view text) {
    std::string label(text.substr(0, 5));
    label.resize(5, ' ');
    c.gsLabel = label;
}

bool IsTwoOperand(int code) {
    return (code >= kOpSubtract && code <= kOpMultiply) || code == kOpRoot || code == kOpPower;
}

int Precedence(int code) {
    return code & 10;
}

int SlotRegister(int slot) {
    return eRegChain + 1 + slot;
}

int TopCode(const Calc& c) {
    return CodeOf(c, TopRegister(c));
}

void ClearStack(Calc& c) {
    for (int slot = kLastSlot; slot >= -1; --slot) ClearRegister(c, SlotRegister(slot));
    c.giStackTop = -1;
}

void PushSlot(Calc& c, int r) {
    if (c.giStackTop == -1) Advance(c);
    Copy(c, TopRegister(c), r);
}

void ReadTop(Calc& c, int r) {
    Copy(c, r, TopRegister(c));
}

void Advance(Calc& c) {
    if (c.giStackTop >= 0 && !IsTwoOperand(TopCode(c))) return;
    if (c.giStackTop >= kLastSlot) c.CalcError(kErrStack);
    ++c.giStackTop;
}

void SetTopCode(Calc& c, int code) {
    // Slot -1 is what an empty stack shows; it stays cleared.
    if (c.giStackTop < 0) return;
    SetCode(c, TopRegister(c), code);
}

void CommitEntry(Calc& c, int code) {
    if (c.gbEntering) {
        const bool wasEmpty = c.giStackTop < 0;
        const int previous = wasEmpty ? kOpNone : TopCode(c);
        NormaliseEntry(c);
        Advance(c);
        PushSlot(c, eRegNormal);
        if (code != 4) {
            // A new calculation begins a new tape.
            if (wasEmpty) ClearTapeRing(c);
            RecordTapeEntry(c, eRegNormal, previous);
        }
        ResetEntry(c);
        c.gbEntering = false;
    }
    SetTopCode(c, code);
    ReadTop(c, eRegX);
}

bool MustReduce(Calc& c) {
    if (c.giStackTop <= 0) return false;
    const int below = BelowCode(c);
    if (below == kOpEquals || below == kOpNone) return false;
    const int top = TopCode(c);
    if (c.gbIsOrderChain) return top < kOpRoot;
    return Precedence(below) >= Precedence(top);
}

void Reduce(Calc& c) {
    const int top = TopRegister(c);
    const int below = SlotRegister(c.giStackTop - 1);
    int code = CodeOf(c, below);
    // A plain number added to a length takes the length's unit (a feet unit held in inches, so 1 is a foot).
    const bool plainAddend = (code == kOpSubtract || code == kOpAdd) && UnitDimension(UnitCode(c, top)) == 0;
    if (plainAddend) code |= kOpYTakesXUnit;
    const Register operand = c.reg(top);
    OperateOn(c, below, top, code);
    if (plainAddend) RetagTapeOperand(c, operand, top);
    SetCode(c, eRegX, CodeOf(c, top));
    ClearRegister(c, top);
    --c.giStackTop;
    Copy(c, below, eRegX);
}

void OperatorKey(Calc& c, int code) {
    if (c.gbBuildInfoArmed && c.giKeyRepeatCount != 0) {
        ClearStack(c);
        if (code == kOpSubtract) {
            BuildDisplay(c);
            return;
        }
        if (code == kOpAdd) {
            SetMessage(c, c.gsCalcModel.substr(0, 4) + " 1.2");
            PutLabel(c, "1_01");
        } else if (code == kOpDivide) {
            SetMessage(c, "C0nt  5");
        }
    }
    if (HasKeyFlag(c, kKeyRcl)) {
        if (!c.gbPrefixRepeat) c.giKeyRepeatCount = 0;
        c.gbPrefixRepeat = true;
    } else if (c.giKeyRepeatCount == 0) {
        c.gbPrefixRepeat = false;
    }
    if (c.gbPrefixRepeat) {
        if (code == kOpAdd) {
            PiKey(c);
        } else if (code == kOpMultiply) {
            if (c.giKeyRepeatCount == 0) c.giKeyRepeatCount = 2;
            BuildDisplay(c);
        }
        return;
    }
    if (c.gbTapeReview) {
        StepTapeReview(c, code);
        return;
    }
    if (c.gbPreferenceMode) {
        PreferenceKey(c, false);
        return;
    }
    PendOperator(c, code);
    CheckUnitResult(c);
}

void EqualsKey(Calc& c) {
    if (HasKeyFlag(c, kKeyRcl) && c.gbTapeReviewAvailable) {
        EnterTapeReview(c);
        return;
    }
    if (IsTwoOperand(c.gixLastOperation)) {
        if (c.giKeyRepeatCount != 0 && c.giStackTop >= 0) {
            // = again: the last right operand is applied to the shown result.
            SetTopCode(c, c.gixLastOperation);
            Advance(c);
            Copy(c, eRegX, 4);
            SetCode(c, eRegX, kOpEquals);
            Copy(c, TopRegister(c), eRegX);
        } else if (c.giStackTop >= 0 && TopCode(c) == kOpEquals) {
            // A new number after a result: the last left operand is applied to it.
            Copy(c, eRegX, 3);
            SetCode(c, eRegX, c.gixLastOperation);
            Copy(c, TopRegister(c), eRegX);
        }
    }
    FinishCalculation(c, kOpEquals);
    CheckUnitResult(c);
    ClearKeyFlags(c, kKeyUnitScaled);
}

void FinishCalculation(Calc& c, int code) {
    if (!c.gbEntering && c.giStackTop >= 0 && IsTwoOperand(TopCode(c))) {
        // An operator right before =: its left operand is the right operand too (5 x = squares).
        const int pending = TopCode(c);
        ReadTop(c, eRegX);
        Advance(c);
        SetCode(c, eRegX, code);
        Copy(c, TopRegister(c), eRegX);
        RecordTapeEntry(c, eRegX, pending);
    } else {
        CommitEntry(c, code);
    }
    while (c.giStackTop > 0) {
        if (c.giStackTop == 1) {
            // The operands of the last operation are the constants of repeated =.
            Copy(c, 4, SlotRegister(1));
            Copy(c, 3, SlotRegister(0));
            c.gixLastOperation = CodeOf(c, SlotRegister(0));
        }
        Reduce(c);
    }
    SetKeyFlags(c, kKeyOperand);
    SaveRegister(c, eRegX);
    if (HasKeyFlag(c, kKeyUnitResult)) ShowInDisplayUnit(c);
    RecordTapeEntry(c, eRegX, kOpEquals);
    RestoreRegister(c, eRegX);
}

void PercentKey(Calc& c) {
    ReadTop(c, eRegX);
    if (c.gbEntering) {
        NormaliseEntry(c);
        ResetEntry(c);
        c.gbEntering = false;
    }
    if (UnitCode(c, eRegX) != 0) c.CalcError(kErrPercentDim);
    const int pending = TopCode(c);
    if (IsTwoOperand(pending)) {
        // a op b %: b is taken as b/100, and for + and - as that share of a.
        RecordTapeEntry(c, eRegX, pending + 32);
        DivideXBy100(c);
        Copy(c, eRegY, TopRegister(c));
        if (pending == kOpSubtract || pending == kOpAdd) {
            Operate(c, kOpMultiply);
            Copy(c, 4, eRegX);
            Advance(c);
            Copy(c, TopRegister(c), eRegX);
            PendOperator(c, 4);
        } else {
            ExchangeXY(c);
            Copy(c, 4, eRegY);
            Operate(c, pending);
        }
        c.gixLastOperation = pending;
        StoreTop(c);
        SetTopCode(c, 4);
        RecordTapeEntry(c, eRegX, 4);
        c.gbPercentChain = false;
    } else {
        RecordTapeEntry(c, eRegX, 7);
        DivideXBy100(c);
        c.gixLastOperation = pending;
        Advance(c);
        StoreTop(c);
        c.gbPercentChain = true;
    }
    c.gbPercentDone = true;
}

void ApplyFunction(Calc& c, int code) {
    if (!c.gbEntering && !HasKeyFlag(c, kKeyOperand) && c.giStackTop >= 0 && IsTwoOperand(TopCode(c))) {
        // Right after an operator: the function of the shown value is the right operand (5 x x^2 = is 125).
        const int pending = TopCode(c);
        ReadTop(c, eRegX);
        Operate(c, code);
        SetCode(c, eRegX, kOpNone);
        Advance(c);
        StoreTop(c);
        RecordTapeEntry(c, eRegX, pending);
        SetKeyFlags(c, kKeyOperand);
        return;
    }
    int pending = c.gbEntering ? kOpNone : TopCode(c);
    if (!IsTwoOperand(pending)) pending = kOpNone;
    const int tapeSlot = c.giTapeWrite;
    CommitEntry(c, pending);
    // The result keeps the pending operator's code, so it lands in a slot of its own after an operator.
    const std::uint8_t flags2 = c.reg(eRegX).flags2;
    Operate(c, code);
    c.reg(eRegX).flags2 = flags2;
    OverwriteTapeValue(c, tapeSlot, eRegX);
    Advance(c);
    StoreTop(c);
    SetKeyFlags(c, kKeyOperand);
}

void SquareKey(Calc& c) {
    ApplyFunction(c, kOpSquare);
}

void SquareRootKey(Calc& c) {
    ClearKeyFlags(c, kKeySecond);
    ApplyFunction(c, kOpSquareRoot);
}

void ReciprocalKey(Calc& c) {
    ApplyFunction(c, kOpReciprocal);
}

void PiKey(Calc& c) {
    c.gixLastKey = 254;
    LoadConstant(c, eRegX, 3.14159265359);
    c.gbValuePlaced = true;
    ClearKeyFlags(c, kKeyOperand);
    PutLabel(c, "PI  ");
}

void TrigKey(Calc& c, int functionNumber) {
    if (functionNumber < 0 || functionNumber > 5) c.CalcError(kErrInternal);
    ApplyFunction(c, kOpSine + functionNumber);
}

void CheckUnitResult(Calc& c) {
    ReadTop(c, eRegX);
    if (UnitCode(c, eRegX) != 0 && !HasKeyFlag(c, kKeySameUnits) && HasKeyFlag(c, kKeyUnitResult)) {
        SetKeyFlags(c, kKeyUnitScaled);
        ClearKeyFlags(c, kKeyUnitResult);
    }
    if (HasKeyFlag(c, kKeyUnitScaled)) {
        ClearKeyFlags(c, kKeySameUnits);
        FinishUnitResult(c);
    }
}

void FinishUnitResult(Calc& c) {
    if (c.gbEntering) return;
    SaveRegister(c, eRegX);
    ReadTop(c, eRegX);
    if (UnitCode(c, eRegX) < 40 && c.giStackTop >= 0) {
        ShowInDisplayUnit(c);
        Copy(c, TopRegister(c), eRegX);
        if (c.gbTapeReviewAvailable) {
            const int write = c.giTapeWrite;
            const int code = c.gaiTapeRingCode[static_cast<std::size_t>(write)];
            if (code != 4 && code != 5) {
                OverwriteTapeValue(c, write, eRegX);
            } else if (write != 0) {
                OverwriteTapeValue(c, write - 1, eRegX);
            }
        }
    }
    RestoreRegister(c, eRegX);
}

void ShowInDisplayUnit(Calc& c) {
    const std::uint8_t unit = UnitCode(c, eRegX);
    if (unit >= 40) return;
    const int power = unit & 3;
    if (power == 0) return;  // a plain number has nothing to convert
    int target = c.gaixPreferredDisplayUnit[static_cast<std::size_t>(power)];
    if (target == 0) {
        if (HasKeyFlag(c, kKeySameUnits)) return;
        target = power == 1 ? kUnitFractionFeet : kUnitFeet;
    }
    ConvertX(c, target);
}

}  // namespace torvane
