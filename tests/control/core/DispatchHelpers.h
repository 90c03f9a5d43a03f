#pragma once
// Calls through IDispatch as a host makes them, and variants to pass (the host programs' own, samples/host), with
// the dispatch ids the tests use.
#include "samples/host/HostCalls.h"

namespace controltest {

using zqhost::Bool;
using zqhost::Call;
using zqhost::Get;
using zqhost::GetText;
using zqhost::Long;
using zqhost::Put;
using zqhost::Text;

// The dispatch ids of _DSolvix and _DSolvixEvents the tests use.
inline constexpr DISPID kModelPath = 1, kShowGlobalAxes = 2, kShowLocalAxes = 3, kQVBackColor = 4,
                        kRenderSolid = 5, kGetModel = 6, kSave = 7, kSaveAs = 8, kUpdateSurface = 9,
                        kRequestClientDraw = 11, kRequestEvent = 12, kUpdateView = 13, kEmbeddedModel = 14, kTransparBackgrEnabled = 15;
inline constexpr DISPID kEventClientDraw = 12;

}  // namespace controltest
