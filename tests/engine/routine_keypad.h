// A bare Calc driven through the entry, operation and tape routines as the key cycle drives them: repeat
// counting, the finished-value push, unit finishing and the choice of the shown register, with an error
// routine that clears the calculation and aborts the key.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/entry.h"
#include "engine/key_codes.h"
#include "engine/operations.h"
#include "engine/tape_ring.h"
#include "engine/unit_keys.h"
#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/register_text.h"
#include "numeric/scientific.h"
#include "numeric/unit_table.h"
#include "numeric/units.h"

namespace torvane::testing {

struct KeypadCalc : Calc {
    [[noreturn]] void CalcError(int kind) override {
        lastError = kind;
        giSaveDepth = 0;
        gixLastKey = 254;
        ClearTapeRing(*this);
        ResetEntry(*this);
        gbEntering = false;
        gbPercentDone = false;
        ClearKeyFlags(*this, kKeyPrefixes | kKeyOperand);
        ClearStack(*this);
        gixLastOperation = 31;
        throw CalcAbort(kind);
    }
    int lastError = 0;
};

class RoutineKeypad {
  public:
    RoutineKeypad() {
        c.gixLastKey = 255;
        c.gixLastOperation = 31;
        c.gbTapeReviewAvailable = true;
        c.gixDenominatorAccuracy = 5;
        c.gixPermanentDenominatorAccuracy = 5;
        LoadUnitDefinitions(c);
        LoadScientificConstants(c);
        ClearStack(c);
        ResetEntry(c);
        ClearTapeRing(c);
    }

    // One key: the parts of the key cycle around the routine that the routines rely on.
    void Press(int key, const std::function<void(Calc&)>& routine) {
        ClearRegister(c, eRegX);
        c.giSaveDepth = 0;
        c.gbValuePlaced = false;
        c.gbyValueFlags = 0;
        ClearKeyFlags(c, kKeyUnitMix);
        c.gtMessage = DisplayMessage{};
        c.gsLabel = "     ";
        c.gsLabelPending = "     ";
        c.gaiAnnunciator.fill(false);
        c.gixKeyResultKind = 0;
        if (key == c.gixLastKey) {
            ++c.giKeyRepeatCount;
        } else {
            c.giKeyRepeatCount = 0;
            c.gbPrefixRepeat = false;
        }
        c.gixLastKey = static_cast<std::int16_t>(key);
        Run(routine);
        if (c.gixLastKey != 255) {
            c.gixLastResultKind = c.gixKeyResultKind;
            if (c.gbValuePlaced) {
                Run([](Calc& k) {
                    k.gixLastOperation = 31;
                    Advance(k);
                    PushSlot(k, eRegX);
                    ClearKeyFlags(k, kKeyOperand);
                    k.gbEntering = false;
                    SetTopCode(k, 5);
                });
            }
            ClearKeyFlags(c, kKeyPrefixes);
        }
        if (HasKeyFlag(c, kKeyUnitResult)) Run([](Calc& k) { FinishUnitResult(k); });
        ClearKeyFlags(c, kKeyUnitMix);
        c.giSaveDepth = 0;
    }

    // A prefix key: only its flag.
    void Prefix(std::uint8_t flag) { SetKeyFlags(c, flag); }

    // Space-separated keys: numbers are typed digit by digit; + - x / = % . | and the words below.
    void Keys(std::string_view sequence) {
        std::size_t start = 0;
        while (start < sequence.size()) {
            std::size_t end = sequence.find(' ', start);
            if (end == std::string_view::npos) end = sequence.size();
            Token(sequence.substr(start, end - start));
            start = end + 1;
        }
    }

    // The value the display would show: the entry while one runs, else the top of the stack.
    std::string Shown() const {
        if (c.gbEntering) return EntryText();
        return test::Value(c.reg(SlotRegister(c.giStackTop)));
    }

    // Register 2 read with its decimal count: "12.5", "3.", "-7".
    std::string EntryText() const {
        const Register& r = c.reg(eRegEntry);
        std::string digits = r.digits();
        const int decimals = r.decimal == 0 ? 0 : r.decimal - 1;
        std::string whole = digits.substr(0, static_cast<std::size_t>(kDigits - decimals));
        const std::string fraction = digits.substr(static_cast<std::size_t>(kDigits - decimals));
        whole.erase(0, whole.find_first_not_of('0'));
        if (whole.empty()) whole = "0";
        std::string text = (r.flags & kSignBit) ? "-" : "";
        text += whole;
        if (r.decimal != 0) text += "." + fraction;
        return text;
    }

    int TopCodeValue() const { return TopCode(c); }

    KeypadCalc c;

  private:
    void Run(const std::function<void(Calc&)>& routine) {
        try {
            routine(c);
        } catch (const CalcAbort&) {
        }
    }

    void Token(std::string_view t) {
        if (t.empty()) return;
        if (t.find_first_not_of("0123456789.") == std::string_view::npos && t != ".") {
            for (char ch : t) {
                if (ch == '.') {
                    Press(keys::kKeyPoint, [](Calc& k) { PointKey(k); });
                } else {
                    const int d = ch - '0';
                    Press(d, [d](Calc& k) { DigitKey(k, d); });
                }
            }
            return;
        }
        if (t == ".") return Press(keys::kKeyPoint, [](Calc& k) { PointKey(k); });
        if (t == "+") return Press(keys::kKeyPlus, [](Calc& k) { OperatorKey(k, 1); });
        if (t == "-") return Press(keys::kKeyMinus, [](Calc& k) { OperatorKey(k, 0); });
        if (t == "x") return Press(keys::kKeyTimes, [](Calc& k) { OperatorKey(k, 3); });
        if (t == "/") return Press(keys::kKeyDivide, [](Calc& k) { OperatorKey(k, 2); });
        if (t == "=") return Press(keys::kKeyEquals, [](Calc& k) { EqualsKey(k); });
        if (t == "%") return Press(keys::kKeyPercent, [](Calc& k) { PercentKey(k); });
        if (t == "|") return Press(keys::kKeyFractionBar, [](Calc& k) { FractionBarKey(k); });
        if (t == "bs") return Press(keys::kKeyBackspace, [](Calc& k) { BackspaceKey(k); });
        if (t == "sqrt") return Press(keys::kKeyBackspace, [](Calc& k) { SquareRootKey(k); });
        if (t == "sq") return Press(keys::kKeyPercent, [](Calc& k) { SquareKey(k); });
        if (t == "1/x") return Press(keys::kKeyDivide, [](Calc& k) { ReciprocalKey(k); });
        if (t == "pi") return Press(keys::kKeyPlus, [](Calc& k) { PiKey(k); });
        if (t == "chs") return Press(keys::kKeyMinus, [](Calc& k) { ChangeSign(k); });
        if (t == "dms") return Press(keys::kKeyPoint, [](Calc& k) { DegreesConversionKey(k); });
        if (t == "rcl") return Prefix(kKeyRcl);
        if (t == "ft") return UnitPress(kUnitFeet);
        if (t == "in") return UnitPress(kUnitInch);
        if (t == "mm") return UnitPress(kUnitMillimetre);
        ADD_FAILURE() << "unknown key " << t;
    }

    // A unit key neither counts as a repeat nor changes the repeat reference.
    void UnitPress(std::uint8_t unit) {
        const std::int16_t last = c.gixLastKey;
        const auto repeat = c.giKeyRepeatCount;
        Press(keys::kKeyInch, [unit](Calc& k) { UnitKey(k, unit); });
        c.gixLastKey = last;
        c.giKeyRepeatCount = repeat;
    }
};

}  // namespace torvane::testing
