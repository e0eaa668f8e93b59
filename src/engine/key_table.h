// The key tables of the two layouts: legends, default characters and the routines of every key code.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/key_codes.h"

namespace torvane {

// Model indices (gixModel) and the layout each selects.
inline constexpr int kModelFull = 0;  // "6141 Machinist"
inline constexpr int kModelLite = 1;  // "6142 Machinist Lite"
inline constexpr int kModelCount = 2;

// One key of a layout. Legends carry "&" before the bench's keyboard letter; an empty main legend hides the
// key.
struct KeyDef {
    std::string_view mainLegend;
    std::string_view secondLegend;  // shown for the second function (after Conv)
    std::string_view mapLegend;     // legend in the key-map window
    char defaultChar;               // character of the default keyboard map; '\0' when none
    Routine normal;
    Routine second;  // routine when the second function is pending

    constexpr bool operator==(const KeyDef&) const = default;
};

// The row of a code of a model; any other model or code (negative, 47 and above) gives an empty row whose
// routines are Routine::None.
const KeyDef& KeyDefinition(int model, int code);

Routine NormalRoutine(int model, int code);
Routine SecondRoutine(int model, int code);

// A key is shown (bench button, second legend) when its main legend is not empty.
bool KeyVisible(int model, int code);

// A legend without its accelerator marker: "&x" gives "x", "&&" gives "&".
std::string StripAccelerator(std::string_view legend);

// The main legend of a key as the user reads it (no "&").
std::string KeyCaption(int model, int code);

// Second function of keys 2, 4, 8, 1, 3, 6 on a plain length: the display fraction accuracy index 0..5
// (1/2 .. 1/64) it selects; -1 for any other key.
int AccuracyShortcut(int code);

// The bench's model list: 16 entries, the first two named and enabled, the others empty and disabled.
struct ModelListEntry {
    std::string_view name;
    bool enabled;
};
inline constexpr int kModelListSize = 16;
const std::array<ModelListEntry, kModelListSize>& ModelList();

// Name of a model list entry; empty outside the named entries.
std::string_view ModelName(int model);

}  // namespace torvane
