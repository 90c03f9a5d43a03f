#pragma once
// A machine of its own for a control test: the registry, data folders, temporary files and named-mutex locks all
// in one temporary folder, through the environment the platform reads. Header-only, so that the host tests, which
// do not link the control, use it too.
#include "tests/platform/win/WinTestSupport.h"

namespace controltest {

struct TempMachine {
    wintest::TempFolder folder;
    wintest::ScopedEnv registry{"ZQ_REGISTRY_ROOT", folder.Host("registry").c_str()};
    wintest::ScopedEnv common{"ZQ_COMMON_APPDATA", folder.Host("common").c_str()};
    wintest::ScopedEnv appData{"ZQ_APPDATA", folder.Host("appdata").c_str()};
    wintest::ScopedEnv temp{"ZQ_TEMP", folder.Host().c_str()};
    wintest::ScopedEnv locks{"ZQ_LOCK_DIR", folder.Host("locks").c_str()};
};

}  // namespace controltest
