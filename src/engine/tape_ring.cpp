// The tape ring: the last 32 operands and totals with their operation codes and running entry numbers.
#include "engine/tape_ring.h"

#include <cstdint>
#include <string>

#include "engine/operations.h"
#include "numeric/display.h"
#include "numeric/primitives.h"

namespace torvane {

namespace {

constexpr std::int16_t kEmptyCode = 31;
constexpr std::int16_t kEmptyNumber = 255;
constexpr int kPercentMark = 32;

std::size_t Index(int slot) {
    return static_cast<std::size_t>(slot);
}

char OperatorSymbol(int code) {
    switch (code) {
        case 0:
            return '-';
        case 1:
            return '+';
        case 2:
            return '/';
        case 3:
            return 'X';
        case 7:
            return '%';
        case 12:
            return 'v';
        case 13:
            return '^';
        default:
            return ' ';
    }
}

// "TTL=" / "SUB%" for totals, else the entry number and the operator ("07+", "12X%").
std::string ReviewWord(const Calc& c, int slot) {
    const int recorded = c.gaiTapeRingCode[Index(slot)];
    const int code = recorded == kEmptyCode ? recorded : recorded & ~kPercentMark;
    std::string word;
    if (code == 4 || code == 5) {
        word = slot == c.giTapeTotal ? "TTL" : "SUB";
        word += code == 5 ? '=' : '%';
    } else {
        const int number = c.gaiTapeRingNumber[Index(slot)] % 100;
        word = {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10),
                OperatorSymbol(code)};
        if (recorded != kEmptyCode && (recorded & kPercentMark)) word += '%';
    }
    word.resize(5, ' ');
    return word;
}

}  // namespace

void ClearTapeRing(Calc& c) {
    c.giTapeWrite = 0;
    c.giTapeReview = 0;
    c.giTapeTotal = 0;
    c.giTapeCounter = 0;
    c.gbTapeReview = false;
    SaveRegister(c, eRegX);
    ClearRegister(c, eRegX);
    for (int slot = 0; slot < kTapeSlots; ++slot) {
        c.gaTapeRing[Index(slot)] = c.reg(eRegX);
        c.gaiTapeRingCode[Index(slot)] = kEmptyCode;
        c.gaiTapeRingNumber[Index(slot)] = kEmptyNumber;
    }
    RestoreRegister(c, eRegX);
}

void RecordTapeEntry(Calc& c, int r, int code) {
    if (c.gbTapeSuppress) return;
    const int slot = c.giTapeWrite;
    c.reg(eRegY) = c.gaTapeRing[Index(slot)];  // the value that drops out of the ring
    c.gaTapeRing[Index(slot)] = c.reg(r);
    c.gaiTapeRingCode[Index(slot)] = static_cast<std::int16_t>(code);
    // The counter stays 16-bit: near its limit it steps back by a multiple of 100, so the ring stays full
    // and the shown numbers keep counting.
    if (c.giTapeCounter == INT16_MAX) c.giTapeCounter = static_cast<std::int16_t>(c.giTapeCounter - 32700);
    ++c.giTapeCounter;
    c.gaiTapeRingNumber[Index(slot)] = c.giTapeCounter;
    if (code == 4 || code == 5) c.giTapeTotal = static_cast<std::int16_t>(slot);
    c.giTapeWrite = static_cast<std::int16_t>((slot + 1) % kTapeSlots);
}

int TapeEntryCount(const Calc& c) {
    return c.giTapeCounter < kTapeSlots ? c.giTapeWrite : kTapeSlots;
}

void EnterTapeReview(Calc& c) {
    c.gbTapeReview = true;
    ShowNewestTapeEntry(c);
}

void ShowNewestTapeEntry(Calc& c) {
    c.giTapeReview = static_cast<std::int16_t>(c.giTapeWrite - 1);
    ShowTapeEntry(c);
}

void StepTapeReview(Calc& c, int operationCode) {
    c.giTapeReview = static_cast<std::int16_t>(c.giTapeReview + (operationCode == 1 ? 1 : -1));
    ShowTapeEntry(c);
}

void ShowTapeEntry(Calc& c) {
    const int count = TapeEntryCount(c);
    if (count == 0) {
        SetMessage(c, "  nonE  ");
        c.gixLastKey = 254;
        return;
    }
    int slot = c.giTapeReview;
    if (slot < 0) slot += count;
    slot %= count;
    c.giTapeReview = static_cast<std::int16_t>(slot);

    // The recorded value becomes the shown value, a finished operand on top of the stack.
    c.reg(eRegX) = c.gaTapeRing[Index(slot)];
    SetOperator(c, eRegX, 5);
    Advance(c);
    PushSlot(c, eRegX);
    ClearKeyFlags(c, kKeyOperand);
    c.gbEntering = false;
    c.gbValuePlaced = true;

    PutLabel(c, ReviewWord(c, slot));
}

}  // namespace torvane
