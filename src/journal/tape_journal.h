// The expanded tape's view of a key press. PressKey calls these in a fixed order around the key cycle; the
// journal reads the engine state and the display fields it needs from the Calc it is handed. The defaults do
// nothing, so an engine without a tape journal runs the same.
#pragma once

#include <string_view>

#include "numeric/calc.h"

namespace torvane {

// How the tape writes its values: decimal places 0..4, or 5 for the value as displayed ("Float"), and
// whether rounded values are padded with zeros to their places.
struct TapeFormat {
    int decimalPlaces = 5;
    bool trailingZeros = false;

    // Whether values are rounded to decimalPlaces; "Float" (or any setting out of range) writes them as
    // shown.
    bool Rounds() const { return decimalPlaces >= 0 && decimalPlaces < 5; }
};

class TapeJournal {
  public:
    virtual ~TapeJournal() = default;

    // First call of PressKey, before the key cycle: the key's legend as the bench caption has it ("&+",
    // "On/&C"; empty for codes without a key) and the state before the key. journalFirst tells the order:
    // true, the journal's row of the key belongs before the cycle (write it now, with the operand rows);
    // false, the cycle runs first and the row of the key is written by AfterKey.
    virtual void BeforeKey(const Calc& calc, int code, std::string_view legend, bool journalFirst) {
        (void)calc;
        (void)code;
        (void)legend;
        (void)journalFirst;
    }

    // Called by PressKey right after the key cycle, with the same journalFirst: the key's row when it comes
    // after the cycle, then the result rows of the key.
    virtual void AfterKey(const Calc& calc, int code, bool journalFirst) {
        (void)calc;
        (void)code;
        (void)journalFirst;
    }

    // Last call of PressKey for the key, before the press animation: every row of the key has been handed
    // over.
    virtual void KeyComplete(const Calc& calc, int code) {
        (void)calc;
        (void)code;
    }

    // Called by every engine reset (hardware reset and restore from the settings store): the journal forgets
    // what it remembered of earlier keys. The rows already on the tape stay.
    virtual void ResetJournal() {}

    // Called by the paste command: true before its first key, false after its last. No row is written
    // meanwhile.
    virtual void PastingChanged(bool pasting) { (void)pasting; }

    // Called by the model command with the tape format read from the settings store.
    virtual void TapeFormatLoaded(const TapeFormat& format) { (void)format; }
};

}  // namespace torvane
