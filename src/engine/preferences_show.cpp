// The fraction accuracy shown as the fraction of an inch it rounds to.
#include <cstdint>

#include "engine/operations.h"
#include "engine/preferences.h"
#include "engine/rom_tables.h"
#include "numeric/arithmetic.h"
#include "numeric/primitives.h"
#include "numeric/unit_table.h"

namespace torvane {

void ShowFractionPreference(Calc& c, std::string_view label, int accuracy) {
    PutLabel(c, label);
    c.gbValuePlaced = true;
    const int index = accuracy < 0 ? 0 : accuracy > 5 ? 5 : accuracy;
    LoadSmall(c, eRegX, 1);
    LoadSmall(c, eRegY, kDenominators[static_cast<std::size_t>(index)]);
    Divide(c);
    SetUnitCode(c, eRegX, kUnitFractionInch + 1);
    ClearKeyFlags(c, kKeyUnitResult);
    c.gaiAnnunciator[22] = true;  // shown reduced
}

}  // namespace torvane
