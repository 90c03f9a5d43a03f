#pragma once
// The dimension rulers of the 2D view: chains of dimensions between the significant coordinates of the
// drawing (network points, circle centres, and the extremes of arcs that bulge past them) along its edges, an overall dimension on the bottom and right, and a
// break that cuts a stretch out of a drawing much longer than the view is wide while the labels keep the real
// lengths.
//
// Sides by code: 0 bottom, 1 right, 2 top, 3 left; 0 and 2 are horizontal (x ticks), 1 and 3 vertical (y
// ticks). Sides 2 and 3 are enabled only while the all-sides flag is set. One Rulers lives by value in every
// 2D view context, which lays it out, places its rows and draws it.
//
// Topics: Rulers.cpp (ticks, layout, rows, break maps, copies), Rulers_draw.cpp (drawing and labels),
// Rulers_break.cpp (the break and the aligned layouts), Rulers_com.cpp (the ruler font's IQVFont).
#include <set>
#include <vector>

#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/RangeR12D.h"
#include "platform/afx/CString.h"
#include "platform/com/ComPart.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

class Derived2DViewCtxt;
class Model2D;
class NetworkMLine;
class RC2D;
class SceneItem2D;
namespace view2d {
struct ArcExtremes;
class LocalOrigin;
}

// One row of ticks, kept sorted ascending with no two closer than kTolerance. A row is filled by a
// TickRowBuilder; whoever reads it gets the finished vector.
class TickRow {
public:
    static constexpr double kTolerance = 1e-10;

    int Count() const { return static_cast<int>(m_aTicks.size()); }
    // The interval's length as the label shows it: from the saved values when there are any (null when the
    // interval has no saved pair), else from the ticks.
    bool GetLabelLength(int i, double& dLength) const;
    // The first and last value of the saved values, when there are at least two.
    bool GetSavedSpan(RangeR1& span) const;
    void CopyTicks(const TickRow& other);
    // Walking from the end, removes every tick closer than dMinDist to the tick before it, and the saved value at
    // its index. True when a tick was removed.
    bool MergeClose(double dMinDist);

    std::vector<double> m_aTicks;
    std::vector<double> m_aSaved;
    double m_dTickHalfLength = 0;
    double m_dInsetBase = 0;
    BYTE m_nSide = 0;
    // The row's place across it: the drawing's edge it hangs from, and its distance from that edge, kept apart so
    // that far from the origin, where the edge's coordinate is coarse, the row is drawn a few pixels from it still.
    double m_dEdge = 0;
    double m_dOffset = 0;
    double Position() const { return m_dEdge + m_dOffset; }
    // Pixels between the dimension line and its text; kAutoTextOffset is fixed at the first drawing.
    int m_nTextOffset = -1;
};

// Fills a row value by value, each in O(log n), with the answer of inserting them one by one into the sorted
// row: a value is left out when the nearest tick below it or the nearest at or above it lies within the
// tolerance. The first of two close values thus wins, and in a chain of values each within the tolerance of the
// next the order of arrival decides which stay.
class TickRowBuilder {
public:
    TickRowBuilder() = default;
    // Goes on from the ticks of a finished row.
    explicit TickRowBuilder(const std::vector<double>& ticks);

    void Insert(double v);
    // True when the row is empty or v lies more than the tolerance beyond its first or its last value.
    bool IsOutside(double v) const;
    // The row's ticks, sorted; the builder is left empty.
    std::vector<double> Finish();

private:
    // A multiset, as the sorted vector was: two equal infinities are not within the tolerance of each other
    // (their difference is NaN), so a row can hold one twice.
    std::multiset<double> m_ticks;
};

struct RulerSide {
    TickRow m_chain;
    TickRow m_overall;
    double m_dMinTickDist = -1;  // -1: computed at the first layout that needs it
    double m_dLabelExtent = -1;
    bool m_bEnabled = false;
};

class Rulers {
public:
    static constexpr int kSideCount = 4;
    static constexpr double kTickTolerance = TickRow::kTolerance;
    // A dimension line stops this share of the inset base short of each tick.
    static constexpr double kInsetRatio = 0.4;
    // The tick size is the smaller viewport side over this, at least kMinTickPixels.
    static constexpr int kTickSizeDivisor = 60;
    static constexpr int kMinTickPixels = 5;
    // The shared-value tolerance: this share of the drawing's larger side, kept within (1e-10, 0.1].
    static constexpr double kSharedValueRatio = 0.001;
    static constexpr double kSharedValueDefault = 0.1;
    // Factor magnitudes below this leave the fitted flag alone.
    static constexpr double kMinFactorChange = 0.001;
    // The automatic minimum tick distance is 1 for chain lengths in this open range.
    static constexpr double kUnitTickMinLength = 200;
    static constexpr double kUnitTickMaxLength = 3000;
    // The automatic text offset: the line width plus these pixels.
    static constexpr int kAutoOffsetVertical = 5;
    static constexpr int kAutoOffsetHorizontal = 1;
    // Labels of horizontal rows keep this share of the height of "0" from the ticks.
    static constexpr double kLabelPadRatio = 0.1;
    // The break threshold parameter x in 0 .. 1 maps to kBreakThresholdBase + kBreakThresholdSpan * x.
    static constexpr double kBreakThresholdBase = 2.0;
    static constexpr double kBreakThresholdSpan = 5.0;
    // Two interval widths this close are equally wide for the break search.
    static constexpr double kEqualWidth = 0.001;
    static constexpr double kBreakNeedTolerance = 1e-6;
    static constexpr double kMinBreakExcess = 1e-10;
    static constexpr double kMinRatio = 1e-10;
    static constexpr double kRatioFloor = 0.001;
    static constexpr const char* kDefaultFace = "Arial";
    static constexpr int kDefaultFontSize = 100;  // tenths of a point
    static constexpr BYTE kDefaultRulerColor[3] = {0, 0, 200};

    Rulers();
    Rulers(const Rulers&) = delete;
    Rulers& operator=(const Rulers&) = delete;

    // The owning view's IUnknown, through which the font part counts its references (not held).
    void SetOwner(IUnknown* pOwner) { m_pOwner = pOwner; }

    // Recomputes ticks, break and row positions for the items. pTemplate: the view this one is aligned to;
    // pSource: a view whose ticks join the break search. False without a context or items, while running, when
    // side 0 gets no tick, or when an aligned layout fails.
    bool Layout(RC2D* pRC, Model2D* pItems, const Derived2DViewCtxt* pTemplate, const Derived2DViewCtxt* pSource);
    bool CollectTicks(RC2D* pRC, Model2D* pItems, bool bUpdateWindow, const Derived2DViewCtxt* pTemplate);
    // Tick size, row positions, and the drawing box widened by the rulers.
    void PlaceRows(RC2D* pRC, const Derived2DViewCtxt* pTemplate);
    void FitWindow(RC2D* pRC);
    void Draw(RC2D* pRC);

    void Invalidate();
    void SetAllSides(bool bOn);
    bool IsAllSides() const { return m_bAllSides; }
    bool IsFitted() const { return m_bFitted; }
    void SetFitted(bool bFitted) { m_bFitted = bFitted; }

    // Along x through the break.
    double DisplayedToReal(double x) const;
    double RealToDisplayed(double x) const;
    void RealToDisplayed(RangeR1& range) const;
    // The box of the spans of sides 0 and 1, x mapped back to real values when a break is displayed.
    void GetDrawingBounds(RangeR12D& box) const;
    // False (span unchanged) with fewer than two ticks.
    bool GetSpan(int nSide, RangeR1& span) const;

    void CopyFrom(const Rulers& other);
    void CopyTicksFrom(const Rulers& other);

    // The break: the excess length to cut (a geometric length along x), or the aligned layouts' variant.
    bool BreakLongDimension(RC2D* pRC, double dExcess, Model2D* pItems, const std::vector<double>* pExtra);
    bool BreakForLength(double dNeed, double dGap, Model2D* pItems, const std::vector<double>* pExtra);
    // The range of length dNeed to cut in the row; false when none fits.
    static bool FindBreakRange(const TickRow& row, double dNeed, double dDoubledGap, RangeR1& out);
    // The shared values of opposite sides: walks the interior ticks of the opposite side's row from the
    // second-to-last down to the second and removes each value that the base row holds within dTol from the
    // row with more ticks (the base row on a tie), until either row has 2 ticks or fewer or the value found is
    // the base row's last.
    static void RemoveSharedValues(std::vector<double>& opposite, std::vector<double>& base, double dTol);
    // The label of an interval of this length: shared/WholeNumberLabel.h's rule.
    static CString LabelText(double dLength);

    RulerSide& Side(int n) { return m_aSides[n]; }
    const RulerSide& Side(int n) const { return m_aSides[n]; }

    // Settings (the 2D view's parameters).
    void SetTickSizeFactor(double f);
    void SetRulersDistFactor(double f);
    double GetTickSizeFactor() const { return m_dTickSizeFactor; }
    double GetRulersDistFactor() const { return m_dRulersDistFactor; }
    // x clamped to 0 .. 1.
    void SetBreakParam(double x);
    double GetBreakParam() const { return (m_dBreakThreshold - kBreakThresholdBase) / kBreakThresholdSpan; }
    void SetBreakEnabled(bool bOn);
    IQVFont* GetFontPart() { return &m_xQVFont; }

    RangeR1 m_breakReal;
    RangeR1 m_breakDisplay;
    bool m_bBreakEnabled = true;
    BYTE m_rgbBreakLine[3] = {0, 0, 0};
    BYTE m_nBreakLineWidth = 1;
    BYTE m_nBreakLineStyle = 1;
    BYTE m_rgbRulerLine[3] = {kDefaultRulerColor[0], kDefaultRulerColor[1], kDefaultRulerColor[2]};
    BYTE m_rgbRulerText[3] = {kDefaultRulerColor[0], kDefaultRulerColor[1], kDefaultRulerColor[2]};
    CString m_strFaceName;
    int m_nFontSize = kDefaultFontSize;
    double m_dBreakThreshold = 3.0;
    int m_nShortfall = 0;
    BYTE m_nDimLineWidth = 1;
    BYTE m_nTickLineWidth = 1;
    float m_fBreakGapRatio = 0.02f;
    BYTE m_nDimLineStyle = 0;

private:
    struct XQVFont : platform::ComPart<Rulers, IQVFont> {
        using ComPart::ComPart;
        // E_INVALIDARG, the font as it was, for a size no font takes (HostFontSize.h).
        HRESULT SetSize(int size) override;
        HRESULT GetSize(int* size) override;
        HRESULT SetFaceName(LPSTR faceName) override;
        HRESULT GetFaceName(BSTR* faceName) override;
        HRESULT GetColor(float* red, float* green, float* blue) override;
        HRESULT SetColor(float red, float green, float blue) override;
        HRESULT GetTextBackgroundColor(float* red, float* green, float* blue) override;
        HRESULT SetTextBackgroundColor(float red, float green, float blue) override;
    };
    friend class platform::ComPart<Rulers, IQVFont>;
    // The font part's counting goes to the owning view.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);
    ULONG AddRef() { return m_pOwner ? m_pOwner->AddRef() : 1; }
    ULONG Release() { return m_pOwner ? m_pOwner->Release() : 1; }

    void EmptyRows(bool bSaved);
    // The chain rows being collected, one per side.
    using ChainBuilders = TickRowBuilder[kSideCount];
    void CollectItem(SceneItem2D* pItem, ChainBuilders& chains, view2d::ArcExtremes& arcs);
    void IncludeArcExtremes(const view2d::ArcExtremes& arcs, ChainBuilders& chains) const;
    void CollectVisibleSides(NetworkMLine& net, ChainBuilders& chains);
    // A single tick doubled; the overall row of sides 0 and 1 refreshed. False for an enabled side 0 or 1
    // without ticks.
    bool CompleteSide(int nSide);
    void FinishSide(int nSide);
    // The position that the drawing box takes in for the side, when it takes one.
    bool GetExtentPosition(int nSide, bool bSetup, double& dPos) const;
    void IncludeRulerExtents(RC2D* pRC);
    // PlaceRows from the text height on (the tick size kept).
    void PlaceRowsFromText(RC2D* pRC, const Derived2DViewCtxt* pTemplate);
    void PlaceSide(int nSide, double dEdge, double dExtent);
    double TextHeightOfZero(RC2D* pRC);
    double LabelWidth(RC2D* pRC, const TickRow& row, int nInterval);
    // The interval of the row whose label has the most characters, the first on a tie.
    static int LongestLabel(const TickRow& row);
    bool BreakNetworks(double dGap, Model2D* pItems);
    void SaveRows();
    bool AlignHorizontal(RC2D* pRC, Model2D* pItems, const Derived2DViewCtxt* pTemplate);
    bool AlignVertical(RC2D* pRC, Model2D* pItems, const Derived2DViewCtxt* pTemplate);
    // The extents of the labels measured during one Draw, and a row's places about the picture's corner
    // (Rulers_draw.cpp).
    class LabelExtents;
    struct LocalRow;
    void DrawRow(RC2D* pRC, const view2d::LocalOrigin& origin, TickRow& row, LabelExtents& extents);
    void DrawInterval(RC2D* pRC, TickRow& row, const LocalRow& local, int i, const RangeR1* pArranged,
                      LabelExtents& extents);
    void ArrangeLabels(RC2D* pRC, const TickRow& row, const LocalRow& local, std::vector<RangeR1>& ranges,
                       LabelExtents& extents);

    XQVFont m_xQVFont{this};
    RulerSide m_aSides[kSideCount];
    bool m_bAllSides = false;
    bool m_bFitted = false;
    bool m_bBusy = false;
    IUnknown* m_pOwner = nullptr;
    double m_dTickSize = 0;
    double m_dTickSizeFactor = 1.0;
    double m_dRulersDistFactor = 1.0;
    bool m_bSkipPrimary = false;
};

}  // namespace ZQ
