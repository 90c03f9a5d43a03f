#pragma once
// The interactive placement of the 3D view's grid: a press fixes the start, moving the mouse up or down turns
// the grid's plane about its own normal (half the view's height is a quarter turn), and a second press ends it;
// a press without a move in between leaves the mode running until the next press. 'e' ends the mode.
//
// The 3D view, its graphics gateway and the view's modification mode belong to the sibling scene and render
// libraries; the mode reaches them only through GridAdjustMode::Host, which the control implements over them.
// The grid (not owned) is reached through its IFrame.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/afx/CRect.h"
#include "platform/afx/CString.h"
#include "platform/com/CComPtr.h"
#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class GridAdjustMode {
public:
    // What the mode asks of the 3D view and its graphics gateway.
    class Host {
    public:
        virtual bool HasGateway() const = 0;
        virtual bool IsFeatureEnabled(int nFeature) const = 0;
        virtual void EnableFeature(int nFeature, bool bEnable) = 0;
        // The vertical pixel size of the gateway's view volume.
        virtual int GetViewHeight() const = 0;
        // The view leaves its modification mode (which ends this one).
        virtual void ResetModsMode() = 0;
        virtual void Redraw() = 0;
        virtual void MarkGridModified() = 0;
        virtual void SetModeText(const CString& strText) = 0;

    protected:
        ~Host() = default;
    };
    // The gateway's features the placement switches off while it runs.
    static constexpr int kFeatures[2] = {8, 16};
    static constexpr int kMaxClicks = 2;
    static constexpr UINT kEndKey = 'e';

    // The clicks of the placement and the mouse's current pixel, kept by the placement itself rather than in the
    // view's MeasurementBaseData.
    struct MeasurementData {
        int nClicks = 0;
        CPoint aClicks[kMaxClicks];
        CPoint current;
    };

    // Without a host the mode does nothing; with one the gateway's features are switched off and kept.
    explicit GridAdjustMode(Host* pHost);
    ~GridAdjustMode();
    GridAdjustMode(const GridAdjustMode&) = delete;
    GridAdjustMode& operator=(const GridAdjustMode&) = delete;

    // The grid to place (not owned; its IFrame is taken at the first press).
    void SetGrid(IUnknown* pGrid) { m_pGrid = pGrid; }
    // False when the mode ended (or cannot act), true while it goes on.
    bool OnButtonDown(CPoint point);
    void OnMouseMove(CPoint point);
    bool OnChar(UINT nChar);
    // The features back as they were, the mode text empty.
    void Reset();

    int GetStep() const { return m_nStep; }
    const MeasurementData& GetData() const { return m_data; }

private:
    Host* m_pHost;
    int m_nStep = 0;
    SMat m_savedAxes[2];
    CComPtr<IFrame> m_spGridFrame;
    IUnknown* m_pGrid = nullptr;
    bool m_aWasEnabled[2] = {true, true};
    MeasurementData m_data;
};

}  // namespace ZQ
