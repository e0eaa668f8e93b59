// Clearing levels of the calculator: clear entry, clear all, power-on clear and full reset, and the keys
// that switch the calculator off. The hardware reset and the reset messages need the engine (engine.h).
#pragma once

#include "numeric/calc.h"

namespace torvane {

// On/C once: the entry is cleared; a shown result is cleared with its constants, a pending operator stays.
void ClearEntry(Calc& c);

// On/C twice: the calculation, the tape ring and the machinist variables are cleared.
void ClearAll(Calc& c);

// On/C while off: the accumulating memory and every prefix go too.
void PowerOnClear(Calc& c);

// AC: every register 0..75 is cleared and the machinist defaults are set and saved.
void FullReset(Calc& c);

// Preferences back to their defaults; kind 0 (hardware reset) also resets the preferred units and saves.
void ResetPreferences(Calc& c, int kind);

// The accumulating memory and its count become 0 and are saved.
void ClearAccumulator(Calc& c);

// Off (18) and Timeout (17): the calculator is switched off; after Timeout, On/C keeps the calculation.
void OffKey(Calc& c);
void TimeoutKey(Calc& c);

// Clear All's reset of the machinist variables (registers 12..39 and 49) and solver flags.
void ResetMachinistVariables(Calc& c);

}  // namespace torvane
