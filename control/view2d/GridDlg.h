#pragma once
// The "3D Grid" dialog: edits the 3D view's grid through the grid's parameter interfaces (IWQContext,
// IWQContext2) and its frame (IFrame). The grid is the caller's (not owned); without one the dialog and the
// command path change nothing. The results of the grid's parameter calls are ignored, as a grid that refuses
// a value simply keeps its own.
#include "generation/Generation.h"

#include <numbers>

#include "control/typelib/SolvixLib.h"
#include "platform/afx/dlg/CDialog.h"

namespace ZQ {

class GridDlg : public CDialog {
public:
    enum EPlane : int { ePlaneXY = 0, ePlaneXZ = 1, ePlaneYZ = 2, ePlaneArbitrary = 3 };
    // The grid's parameters that the dialog reads and writes.
    enum : int {
        kBoolEnabled = 0,
        kBoolShowStep = 1,
        kIntGrid1 = 1,
        kIntFontSize = 2,
        kIntLabelHeight = 11,
        kDoubleStep = 0,
        kDoubleBaseStepX = 1,  // y and z follow
        kStringLegendX = 0,    // y and z follow
        kColorText = 0,
        kColorLine = 1,
        kColorLineAlt = 3,
    };
    // A last measured angle beyond this (radians) means none; the default is beyond it.
    static constexpr double kNoAngleLimit = 2 * std::numbers::pi;
    static constexpr double kNoAngle = 3 * std::numbers::pi;
    // An axis component beyond this names the plane the grid lies in.
    static constexpr double kPlaneAxisTol = 0.98;
    // A rotation of at most this (degrees) is none.
    static constexpr double kMinRotation = 0.01;
    // The grid's label height is this share of the font size.
    static constexpr double kLabelHeightRatio = 1.2;

    explicit GridDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // The grid command with Ctrl held: switches the grid on or off and, when it was on, applies the last
    // measured angle (when use last measured angle is set) without showing the dialog.
    void ApplyMeasuredAngle();
    void LoadFromGrid();
    // Only while enabled.
    void ApplyToGrid();
    // Nothing for an arbitrary plane.
    void ApplyGeometry();

    IWQContext* m_pGrid = nullptr;
    int m_nPlane = ePlaneXY;
    double m_aPosition[3] = {0, 0, 0};
    double m_dRotateBy = 0;  // degrees
    double m_dLastMeasuredAngle = kNoAngle;  // radians
    float m_aLineColor[3] = {0.6f, 0.8f, 0.6f};
    float m_aTextColor[3] = {0.2f, 0.2f, 1.0f};
    int m_nGridInt1 = 200;
    double m_dGridStep = 1.0;
    int m_bEnabled = 0;
    int m_bShowGridStep = 1;
    int m_bInteractive = 0;
    int m_bUseLastMeasuredAngle = 0;
    CString m_aLegend[3];
    double m_aBaseGridStep[3] = {1.0, 1.0, 1.0};
    int m_nFontSize = 60;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnEnabled();
    void OnPlaneXY() { OnPlane(ePlaneXY); }
    void OnPlaneXZ() { OnPlane(ePlaneXZ); }
    void OnPlaneYZ() { OnPlane(ePlaneYZ); }
    void OnArbitrary();
    void OnUseLastAngle();

private:
    void OnPlane(EPlane ePlane);
    void Refresh();
    void UpdateControls();
    bool IsGridEnabled() const;

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
