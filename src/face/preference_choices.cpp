/*
 * Finds a preference value's entry in a choice list, and builds the values that Restore Default
 * puts back.
 */
#include "face/preference_choices.h"

#include <algorithm>

namespace torvane {

int ChoiceIndex(std::span<const PreferenceChoice> choices, int value) {
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [value](const PreferenceChoice& c) { return c.value == value; });
    // The first matching entry wins; an empty list or no match gives -1.
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

PreferenceValues DefaultPreferences() {
    PreferenceValues v;
    v.fractionAccuracy = 5;
    v.areaUnit = 0;
    v.volumeUnit = 0;
    v.fixedFraction = false;
    v.functionalRounding = 0;
    v.metric = false;
    v.chain = false;
    v.weightPerVolume = "490";
    // 43 is the Pounds per Cubic Foot entry of kWeightUnitChoices.
    v.weightPerVolumeUnit = 43;
    return v;
}

}  // namespace torvane
