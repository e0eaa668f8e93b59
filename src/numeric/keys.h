// Key codes of the calculator's keys: what the key cycle, its state record and the paste walk speak.
#pragma once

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

}  // namespace torvane
