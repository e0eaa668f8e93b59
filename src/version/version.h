// The program's version: the build-information keys, the settings application name and --version show it.
#pragma once

#include <string_view>

namespace torvane {

struct ProgramVersion {
    int major;
    int minor;
    int revision;
    std::string_view text;  // "major.minor.revision"
};

// The version of this build, the project version of the build files.
const ProgramVersion& Version();

}  // namespace torvane
