// The developer bench without the window toolkit: its command buttons, its keyboard (keys, commands and the
// jumper entry), the texts it records, its solution text and the rows of its stack and tape-ring views.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/calc.h"

namespace torvane {

// The bench's auxiliary command buttons by index; 0..8 have no caption and no action.
inline constexpr int kAuxiliaryCount = 15;
inline constexpr int kAuxRecord = 9;          // toggles recording
inline constexpr int kAuxRecordFields = 10;   // records the four display fields
inline constexpr int kAuxClearSolution = 11;  // empties the solution text
inline constexpr int kAuxLiftAllKeys = 12;
inline constexpr int kAuxHoldNextKey = 13;
inline constexpr int kAuxHardwareReset = 14;

// The caption of a command button ("&" before its bench letter); recording shows on command 9's caption.
std::string_view AuxiliaryCaption(int index, bool recording = false);

// What a character typed on the bench does.
struct BenchAction {
    enum class Kind { None, Key, Auxiliary, Jumpers };
    Kind kind = Kind::None;
    int value = 0;       // the key code, the command's index or the jumpers' value
    std::string record;  // what goes into the developer record while recording ("" for nothing)
};

// The bench keyboard. Letters are folded to upper case and characters up to the space ignored. "&" and two
// hexadecimal digits set every jumper at once; any other character presses the first visible key of the
// layout whose upper-cased legend holds "&" and the character, else runs the first command whose caption
// holds it. A jumper entry with a character that is not a hexadecimal digit is dropped.
class BenchKeyboard {
  public:
    BenchAction Type(char c, int model);
    // A jumper entry has begun and waits for its digits.
    bool InJumperEntry() const { return jumperDigits_ >= 0; }

  private:
    int jumperDigits_ = -1;  // digits read after "&"; -1 outside a jumper entry
    unsigned jumperValue_ = 0;
};

// The record of the four display fields: each as "|" and its characters from the space upward, then one line
// break. Latin-1.
std::string DisplayFieldsRecord(const std::array<std::string, 4>& fields);

// The solution text: the entry register's decimal byte and mantissa with the entry buffer's fields, parted
// by "_", then on a second line the display register's decimal byte and mantissa.
std::string SolutionText(const Calc& c);

// The operation of a stack slot as the bench shows it: "-", "+", "÷" (Latin-1), "X", "=", else the code in
// hexadecimal.
std::string StackOperationText(int code);

// One row of the operation-stack view: "->" at the top slot, "(" for a slot that opens a parenthesis, the
// register's readable text, its unit code, its dimension and its operation. Slots 0..15, Latin-1.
struct StackRow {
    std::string top, parenthesis, text, unit, dimension, operation;
};
std::vector<StackRow> StackRows(const Calc& c);

// One row of the tape-ring view, slots 0..31: where the next record goes ("->"), the entry number (empty for
// an empty slot), the operation code and the recorded value's readable text.
struct RingRow {
    std::string next, number, code, text;
};
std::vector<RingRow> RingRows(const Calc& c);

}  // namespace torvane
