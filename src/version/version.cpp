#include "version/version.h"

#include "version_number.h"

namespace torvane {

const ProgramVersion& Version() {
    static constexpr ProgramVersion kVersion{kVersionMajor, kVersionMinor, kVersionRevision, kVersionText};
    return kVersion;
}

}  // namespace torvane
