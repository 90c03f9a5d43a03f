#pragma once
// Where the 2D view keeps its settings in the render context, named once. The render context carries them so
// that copies of the view (printing, alignment templates, the attribute stack) take them along.
#include "generation/Generation.h"

#include "geometry2d/scene/RC2D.h"

namespace ZQ::view2d {

// Output modes: the screen, or a metafile or printer (no off-screen buffer, no text colour restored).
inline constexpr int kOutputScreen = 0;
inline constexpr int kOutputMetafile = 1;
// Alignment types of an aligned view.
inline constexpr BYTE kAlignHorizontal = 0;
inline constexpr BYTE kAlignVertical = 1;
inline constexpr BYTE kAlignNone = 255;
// The pending visible range's axis when none is pending.
inline constexpr BYTE kNoPendingAxis = RC2D::kNoFixedAxis;

inline int& OutputMode(RC2D& rc) { return rc.m_bKeepTextColor; }
inline int OutputMode(const RC2D& rc) { return rc.m_bKeepTextColor; }
inline BYTE& AlignmentType(RC2D& rc) { return rc.m_aViewSettings[0]; }
inline BYTE AlignmentType(const RC2D& rc) { return rc.m_aViewSettings[0]; }
inline BYTE& MarginsWrtGeometry(RC2D& rc) { return rc.m_aViewSettings[1]; }
inline BYTE& SetupHorAlignment(RC2D& rc) { return rc.m_aViewSettings[2]; }
inline BYTE SetupHorAlignment(const RC2D& rc) { return rc.m_aViewSettings[2]; }
inline BYTE& SetupVertAlignment(RC2D& rc) { return rc.m_aViewSettings[3]; }
inline BYTE SetupVertAlignment(const RC2D& rc) { return rc.m_aViewSettings[3]; }
// Set by the metafile export for its second layout.
inline BYTE& RetryFlag(RC2D& rc) { return rc.m_aViewSettings[5]; }
inline BYTE RetryFlag(const RC2D& rc) { return rc.m_aViewSettings[5]; }
inline bool& ShowAngles(RC2D& rc) { return rc.m_bShowAnnotations; }
inline bool& ShowRulersOrGrid(RC2D& rc) { return rc.m_bShowGrid; }
inline bool ShowRulersOrGrid(const RC2D& rc) { return rc.m_bShowGrid; }
inline bool& ShowGrid(RC2D& rc) { return rc.m_bGridStyle; }
inline bool ShowGrid(const RC2D& rc) { return rc.m_bGridStyle; }
inline bool& ShowIsolatedAnnotation(RC2D& rc) { return rc.m_bShowRadii; }
inline bool& DetectEdgeCurves(RC2D& rc) { return rc.m_bPrimaryPointFilter; }
inline bool DetectEdgeCurves(const RC2D& rc) { return rc.m_bPrimaryPointFilter; }
inline BYTE* DefaultItemColor(RC2D& rc) { return rc.m_rgbThird; }
inline BYTE* ChildrenColor(RC2D& rc) { return rc.m_rgbAnnotation; }
inline RangeR12D& AlignmentRange(RC2D& rc) { return rc.m_rAuxiliary; }
inline const RangeR12D& AlignmentRange(const RC2D& rc) { return rc.m_rAuxiliary; }

}  // namespace ZQ::view2d
