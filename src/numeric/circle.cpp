// Area, circumference and radius of the stored diameter, on the unit-aware operations.
#include "numeric/circle.h"

#include "numeric/arithmetic.h"
#include "numeric/primitives.h"

namespace torvane {

void CircleArea(Calc& c) {
    Copy(c, eRegX, eRegDiameter);
    Operate(c, kOpSquare);
    LoadConstant(c, eRegY, kCirclePi);
    Operate(c, kOpMultiply);
    LoadSmall(c, eRegY, 4);
    Operate(c, kOpDivide);
}

void CircleCircumference(Calc& c) {
    Copy(c, eRegX, eRegDiameter);
    LoadConstant(c, eRegY, kCirclePi);
    Operate(c, kOpMultiply);
}

void CircleRadius(Calc& c) {
    Copy(c, eRegX, eRegDiameter);
    LoadSmall(c, eRegY, 2);
    Operate(c, kOpDivide);
}

void DiameterFromRadius(Calc& c) {
    SaveRegister(c, eRegX);
    SaveRegister(c, eRegY);
    SetPositive(c, eRegX);
    Double(c);
    Copy(c, eRegDiameter, eRegX);
    RestoreRegister(c, eRegY);
    RestoreRegister(c, eRegX);
}

}  // namespace torvane
