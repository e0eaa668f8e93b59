#include "machinist/circle_keys.h"

#include "engine/operations.h"
#include "machinist/framework.h"
#include "numeric/circle.h"
#include "numeric/display.h"
#include "numeric/primitives.h"

namespace torvane::machinist {

void DiameterKey(Calc& c, int) {
    CloseModes(c);
    TakeArgument(c, eRegDiameter, 1);
    if (Inserted(c)) {
        TagLength(c);
        SetPositive(c, eRegX);
        Copy(c, eRegDiameter, eRegX);
    }
    if (Recalled(c)) c.giKeyRepeatCount = 0;
    c.gbValuePlaced = true;
    switch (c.giKeyRepeatCount % 3) {
        case 0:
            PutLabel(c, "DIA ");
            c.gaiAnnunciator[kIndicatorS] = true;
            Copy(c, eRegX, eRegDiameter);
            break;
        case 1:
            PutLabel(c, "AREA");
            CircleArea(c);
            SetResultDecimals(c);
            break;
        default:
            PutLabel(c, "CIRC");
            CircleCircumference(c);
            SetResultDecimals(c);
            break;
    }
}

void RadiusKey(Calc& c, int) {
    CloseModes(c);
    TakeArgument(c, eRegX, 1);
    if (Inserted(c)) {
        TagLength(c);
        DiameterFromRadius(c);
    }
    c.gaiAnnunciator[kIndicatorS] = true;
    CircleRadius(c);
    PutLabel(c, "RAD");
    c.gbValuePlaced = true;
    c.gixLastKey = kCycleEnded;
}

}  // namespace torvane::machinist
