// Digit-by-digit register arithmetic and the operation dispatcher.
#pragma once

#include <cstdint>

#include "numeric/calc.h"

namespace torvane {

// Dispatcher codes.
enum OpCode : int {
    kOpSubtract = 0,
    kOpAdd = 1,
    kOpDivide = 2,
    kOpMultiply = 3,
    kOpEquals = 5,
    kOpHypotOne = 6,
    kOpReciprocal = 8,
    kOpHypot = 9,
    kOpLeg = 10,
    kOpSumSquares = 11,
    kOpRoot = 12,
    kOpPower = 13,
    kOpDiffSquares = 14,
    kOpLegOrZero = 15,
    kOpRawSubtract = 16,
    kOpRawAdd = 17,
    kOpRawDivide = 18,
    kOpRawMultiply = 19,
    kOpSine = 22,
    kOpCosine = 23,
    kOpTangent = 24,
    kOpArcSine = 25,
    kOpArcCosine = 26,
    kOpArcTangent = 27,
    kOpAddMixed = 28,
    kOpSquare = 29,
    kOpSquareRoot = 30,
    kOpNone = 31,
};

// Modifier bits of OperateOn.
inline constexpr int kOpXTakesYUnit = 0x80;
inline constexpr int kOpYTakesXUnit = 0x40;

void Add(Calc& c);       // X <- X + Y, raw
void Subtract(Calc& c);  // X <- X - Y, raw
void Multiply(Calc& c);  // X <- X * Y, raw
void Divide(Calc& c);    // X <- X / Y, raw; error 2 on a zero divisor
void AddSigned(Calc& c);
void Double(Calc& c);
void Half(Calc& c);
void RoundStep(Calc& c);

void Operate(Calc& c, int code);
void OperateOn(Calc& c, int a, int b, int code);
void OperateOnMagnitudes(Calc& c, int a, int b, int code);

}  // namespace torvane
