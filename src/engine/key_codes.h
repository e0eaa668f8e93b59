// Key codes of the calculator's keys and the routines the key tables dispatch to.
#pragma once

#include <cstddef>

namespace torvane {

// The key codes live in their own namespace: the gbyKeyFlags masks kKeyRcl and kKeyStore (numeric/register.h)
// share their names with the Rcl and Store key codes.
namespace keys {

inline constexpr int kKey0 = 0;
inline constexpr int kKey1 = 1;
inline constexpr int kKey2 = 2;
inline constexpr int kKey3 = 3;
inline constexpr int kKey4 = 4;
inline constexpr int kKey5 = 5;
inline constexpr int kKey6 = 6;
inline constexpr int kKey7 = 7;
inline constexpr int kKey8 = 8;
inline constexpr int kKey9 = 9;
inline constexpr int kKeyMinus = 10;
inline constexpr int kKeyPlus = 11;
inline constexpr int kKeyDivide = 12;
inline constexpr int kKeyTimes = 13;
inline constexpr int kKeyEquals = 14;
inline constexpr int kKeyConv = 15;  // second-function prefix
inline constexpr int kKeyOnC = 16;
inline constexpr int kKeyTimeout = 17;
inline constexpr int kKeyOff = 18;
inline constexpr int kKeyPoint = 19;
inline constexpr int kKeyStore = 20;
inline constexpr int kKeyRcl = 21;
inline constexpr int kKeyMPlus = 22;
inline constexpr int kKeyCutSpeed = 23;
inline constexpr int kKeyRpm = 24;
inline constexpr int kKeyFeedRate = 25;
inline constexpr int kKeyBoltPattern = 26;
inline constexpr int kKeyThreadSize = 27;
inline constexpr int kKeyTeeth = 28;
inline constexpr int kKeyFeedPerTooth = 29;
inline constexpr int kKeyCutFeed = 30;
inline constexpr int kKeyDiameter = 31;
inline constexpr int kKeyDrillSize = 32;
inline constexpr int kKeyAdjacent = 33;
inline constexpr int kKeyOpposite = 34;
inline constexpr int kKeyHypotenuse = 35;
inline constexpr int kKeyAngle = 36;
inline constexpr int kKeyPercent = 37;
inline constexpr int kKeyMm = 38;
inline constexpr int kKeyInch = 39;
inline constexpr int kKeyFractionBar = 40;
inline constexpr int kKeyThousandths = 41;
inline constexpr int kKeyBackspace = 42;
// Codes without a routine: pressing them is error 254.
inline constexpr int kKeySpare43 = 43;
inline constexpr int kKeySpare44 = 44;
inline constexpr int kKeySpare45 = 45;
inline constexpr int kKeySpare46 = 46;

inline constexpr int kKeyCount = 47;

}  // namespace keys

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
