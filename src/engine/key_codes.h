// The routines the key tables dispatch to, and the key codes (numeric/keys.h) they are looked up by.
#pragma once

#include <cstddef>

#include "numeric/keys.h"

namespace torvane {

// Every routine the normal and second-function key tables can name. The key cycle maps each to its function.
enum class Routine {
    None,     // no routine: error 254 ("UNIM")
    Nothing,  // a key of the Lite layout that does nothing, without error

    // Normal routines.
    Digit,  // also memories after Store/Rcl, weight per volume on 0, repeated cm/m unit keys on 5 and 9
    Subtract,
    Add,
    Divide,
    Multiply,
    Equals,
    SecondFunction,  // Conv
    OnClear,
    Timeout,
    Off,
    DecimalPoint,
    StorePrefix,
    RecallPrefix,  // both tables: Rcl after Rcl is memory recall and clear
    MemoryPlus,
    CuttingSpeed,
    SpindleSpeed,
    FeedRate,
    BoltPattern,
    ThreadSize,
    NumberOfTeeth,
    FeedPerTooth,
    CuttingFeed,
    Diameter,
    DrillSize,
    Adjacent,
    Opposite,
    Hypotenuse,
    Angle,
    Percent,
    Millimetres,
    Inches,
    FractionBar,
    Thousandths,
    Backspace,

    // Second-function routines.
    WeightPerVolume,
    Kilograms,   // fraction accuracy 1/16 for a length
    Grams,       // accuracy 1/2
    MetricTons,  // accuracy 1/32
    Pounds,      // accuracy 1/4
    Centimetres,
    Tons,  // accuracy 1/64
    Feet,
    AlphaMode,  // accuracy 1/8
    Metres,
    ChangeSign,
    Pi,
    Reciprocal,
    AllClear,
    TapeReview,
    DegreesDms,
    PreferenceMode,
    MemoryMinus,
    RadialChipThinning,
    ThreeWireMeasure,
    WireSize,
    ThreadClass,
    PercentThread,
    Sine,
    Cosine,
    Tangent,
    Radius,
    DrillPoint,
    ArcSine,
    ArcCosine,
    ArcTangent,
    Square,
    SquareRoot,  // the last routine: kRoutineCount follows it
};

inline constexpr std::size_t kRoutineCount = static_cast<std::size_t>(Routine::SquareRoot) + 1;

}  // namespace torvane
