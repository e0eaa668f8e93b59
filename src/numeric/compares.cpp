// Comparisons of registers: magnitudes, X against Y through a subtraction, and X against any register.
#include "numeric/arithmetic.h"
#include "numeric/digits.h"
#include "numeric/primitives.h"

namespace torvane {

namespace {

constexpr int kXLess = 255;

// Y saved, Y <- r, X compared with it, Y restored.
int CompareXWith(Calc& c, int r) {
    SaveRegister(c, eRegY);
    Copy(c, eRegY, r);
    const int order = CompareXY(c);
    RestoreRegister(c, eRegY);
    return order;
}

}  // namespace

int CompareMagnitude(Calc& c) {
    const int order = digits::CompareMagnitude(c.reg(eRegX), c.reg(eRegY));
    UpdateDebugText(c, eRegX);
    UpdateDebugText(c, eRegY);
    return order;
}

int CompareXY(Calc& c) {
    SaveRegister(c, eRegX);
    SaveRegister(c, eRegY);
    Subtract(c);
    const int order = IsZero(c, eRegX) ? 0 : (IsNegative(c, eRegX) ? kXLess : 1);
    RestoreRegister(c, eRegY);
    RestoreRegister(c, eRegX);
    return order;
}

bool Equal(Calc& c, int r) {
    return CompareXWith(c, r) == 0;
}

bool NotEqual(Calc& c, int r) {
    return CompareXWith(c, r) != 0;
}

bool Less(Calc& c, int r) {
    return CompareXWith(c, r) == kXLess;
}

bool LessOrEqual(Calc& c, int r) {
    return CompareXWith(c, r) != 1;
}

bool Greater(Calc& c, int r) {
    return CompareXWith(c, r) == 1;
}

bool GreaterOrEqual(Calc& c, int r) {
    return CompareXWith(c, r) != kXLess;
}

}  // namespace torvane
