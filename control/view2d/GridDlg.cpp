/*
 * Moves the grid's settings between three places: the grid itself, this dialog's members and its
 * controls. LoadFromGrid reads the grid into the members, DoDataExchange carries the members to
 * and from the controls, and ApplyToGrid writes them back on OK. The enable box and the three
 * fixed planes change the grid at once, without waiting for OK, and then call Refresh to load and
 * show it again. ApplyMeasuredAngle uses the same load and apply steps without any window.
 */
#include "control/view2d/GridDlg.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "control/resources/GridDlgTemplate.h"
#include "control/view2d/FrameOI.h"
#include "platform/afx/dlg/CDataExchange.h"
#include "platform/afx/wnd/MessageMapMacros.h"
#include "platform/com/BSTR.h"
#include "platform/com/CComPtr.h"
#include "platform/win/Resource.h"
#include "siblings/wqcore32/DoubleWQ.h"

namespace ZQ {

namespace {

using namespace resources;

const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(IDD_GRID), &kGrid, sizeof kGrid},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

// The index is the EPlane value, so the order here must follow that enum.
constexpr UINT kPlaneIds[4] = {IDC_GRID_PLANE_XY, IDC_GRID_PLANE_XZ, IDC_GRID_PLANE_YZ, IDC_GRID_PLANE_ARBITRARY};

template <class I>
CComPtr<I> QueryGrid(IWQContext* pGrid, REFIID iid)
{
    CComPtr<I> sp;
    if (pGrid)
        pGrid->QueryInterface(iid, reinterpret_cast<void**>(sp.Receive()));
    return sp;
}

constexpr double DegreesToRadians(double d) { return d * std::numbers::pi / 180; }

}  // namespace

BEGIN_MESSAGE_MAP(GridDlg, CDialog)
    ON_COMMAND(IDC_GRID_ENABLED, OnEnabled)
    ON_COMMAND(IDC_GRID_PLANE_XY, OnPlaneXY)
    ON_COMMAND(IDC_GRID_PLANE_XZ, OnPlaneXZ)
    ON_COMMAND(IDC_GRID_PLANE_YZ, OnPlaneYZ)
    ON_COMMAND(IDC_GRID_PLANE_ARBITRARY, OnArbitrary)
    ON_COMMAND(IDC_GRID_USE_LAST_ANGLE, OnUseLastAngle)
END_MESSAGE_MAP()

GridDlg::GridDlg(CWnd* pParent) : CDialog(IDD_GRID, pParent) {}

void GridDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_GRID_ENABLED, m_bEnabled);
    // The plane's radio group: the first ticked button on reading, exactly one ticked on showing.
    for (int i = 0; i < 4; ++i) {
        // On showing, plane 2 gives 0, 0, 1, 0 for the four buttons. On reading, DDX_Check
        // overwrites the flag with the button's state; if none is ticked, m_nPlane keeps its
        // value.
        int bChecked = m_nPlane == i;
        DDX_Check(pDX, kPlaneIds[i], bChecked);
        if (pDX->m_bSaveAndValidate && bChecked) {
            m_nPlane = i;
            break;
        }
    }
    DDX_Text(pDX, IDC_GRID_POS_X, m_aPosition[0]);
    DDX_Text(pDX, IDC_GRID_POS_Y, m_aPosition[1]);
    DDX_Text(pDX, IDC_GRID_POS_Z, m_aPosition[2]);
    DDX_Text(pDX, IDC_GRID_ROTATE_BY, m_dRotateBy);
    DDX_Check(pDX, IDC_GRID_USE_LAST_ANGLE, m_bUseLastMeasuredAngle);
    DDX_Check(pDX, IDC_GRID_INTERACTIVE, m_bInteractive);
    for (int i = 0; i < 3; ++i) {
        // Adding i relies on the resource ids of each triple being consecutive.
        DDX_Text(pDX, static_cast<int>(IDC_GRID_LINE_RED) + i, m_aLineColor[i]);
        DDX_Text(pDX, static_cast<int>(IDC_GRID_TEXT_RED) + i, m_aTextColor[i]);
        DDX_Text(pDX, static_cast<int>(IDC_GRID_LEGEND_X) + i, m_aLegend[i]);
        DDX_Text(pDX, static_cast<int>(IDC_GRID_BASE_STEP_X) + i, m_aBaseGridStep[i]);
    }
    DDX_Text(pDX, IDC_GRID_STEP, m_dGridStep);
    DDX_Check(pDX, IDC_GRID_SHOW_STEP, m_bShowGridStep);
    DDX_Text(pDX, IDC_GRID_FONT_SIZE, m_nFontSize);
}

BOOL GridDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    Refresh();
    return TRUE;
}

void GridDlg::OnOK()
{
    // A failed exchange, such as letters in a number field, leaves the dialog open and writes
    // nothing to the grid.
    if (!UpdateData(TRUE))
        return;
    ApplyToGrid();
    CDialog::OnOK();
}

bool GridDlg::IsGridEnabled() const
{
    VARIANT_BOOL b = VARIANT_FALSE;
    if (m_pGrid)
        m_pGrid->GetBoolParam(kBoolEnabled, &b);
    return b == VARIANT_TRUE;
}

void GridDlg::Refresh()
{
    m_bEnabled = IsGridEnabled();
    LoadFromGrid();
    UpdateControls();
}

void GridDlg::LoadFromGrid()
{
    if (!m_pGrid)
        return;
    VARIANT_BOOL b = VARIANT_FALSE;
    if (SUCCEEDED(m_pGrid->GetBoolParam(kBoolShowStep, &b)))
        m_bShowGridStep = b == VARIANT_TRUE;
    m_pGrid->GetIntParam(kIntGrid1, &m_nGridInt1);
    m_pGrid->GetDoubleParam(kDoubleStep, &m_dGridStep);
    m_pGrid->GetIntParam(kIntFontSize, &m_nFontSize);
    for (int i = 0; i < 3; ++i) {
        m_pGrid->GetDoubleParam(kDoubleBaseStepX + i, &m_aBaseGridStep[i]);
        BSTR text = nullptr;
        // Emptied first, so a legend that cannot be read shows as blank rather than as the text of
        // an earlier load.
        m_aLegend[i].Empty();
        if (SUCCEEDED(m_pGrid->GetStringParam(kStringLegendX + i, &text)))
            m_aLegend[i] = platform::Utf8FromBSTR(text).c_str();
        // The returned string is the caller's to free; SysFreeString accepts null, so a failed
        // call needs no separate path.
        SysFreeString(text);
    }
    if (auto spColors = QueryGrid<IWQContext2>(m_pGrid, IID_IWQContext2)) {
        float alpha = 1;
        spColors->GetColorParam(kColorText, &m_aTextColor[0], &m_aTextColor[1], &m_aTextColor[2], &alpha);
        spColors->GetColorParam(kColorLine, &m_aLineColor[0], &m_aLineColor[1], &m_aLineColor[2], &alpha);
    }
    if (auto spFrame = QueryGrid<IFrame>(m_pGrid, IID_IFrame)) {
        QVPoint origin{};
        if (SUCCEEDED(spFrame->GetOrigin(&origin)))
            std::copy_n(origin.x, 3, m_aPosition);
        QVVect vx{}, vy{};
        if (SUCCEEDED(spFrame->GetAxes(&vx, &vy))) {
            SMat z = SMat(vx.v).ProdVector(SMat(vy.v));
            z.Normalize();
            // The unit normal names the plane, whichever side it points to. 0.98 is the cosine of
            // about 11.5 degrees, so a smaller tilt still counts: a normal of (0, 0.99, 0.14)
            // gives ePlaneXZ. Two components of a unit vector cannot both pass 0.98, so the order
            // of the tests does not matter.
            m_nPlane = std::fabs(z[2]) > kPlaneAxisTol   ? ePlaneXY
                       : std::fabs(z[1]) > kPlaneAxisTol ? ePlaneXZ
                       : std::fabs(z[0]) > kPlaneAxisTol ? ePlaneYZ
                                                          : ePlaneArbitrary;
        }
    }
}

void GridDlg::ApplyToGrid()
{
    if (!m_pGrid || !m_bEnabled)
        return;
    m_pGrid->SetIntParam(kIntFontSize, m_nFontSize);
    // A font size of 60 gives a label height of 72; the parameter is an integer, hence the
    // rounding.
    m_pGrid->SetIntParam(kIntLabelHeight, static_cast<int>(std::lround(kLabelHeightRatio * m_nFontSize)));
    m_pGrid->SetDoubleParam(kDoubleStep, m_dGridStep);
    m_pGrid->SetBoolParam(kBoolShowStep, m_bShowGridStep ? VARIANT_TRUE : VARIANT_FALSE);
    if (auto spColors = QueryGrid<IWQContext2>(m_pGrid, IID_IWQContext2)) {
        spColors->SetColorParam(kColorText, m_aTextColor[0], m_aTextColor[1], m_aTextColor[2], 1.0f);
        for (const int id : {kColorLine, kColorLineAlt})
            spColors->SetColorParam(id, m_aLineColor[0], m_aLineColor[1], m_aLineColor[2], 1.0f);
    }
    ApplyGeometry();
}

void GridDlg::ApplyGeometry()
{
    if (m_nPlane == ePlaneArbitrary)
        return;
    auto spFrame = QueryGrid<IFrame>(m_pGrid, IID_IFrame);
    if (!spFrame)
        return;
    QVPoint origin{{m_aPosition[0], m_aPosition[1], m_aPosition[2]}};
    spFrame->SetOrigin(&origin);
    static const SMat kX(1, 0, 0), kY(0, 1, 0);
    // Back to the x and y axes before any turn, so turns do not add up: applying 30 degrees twice
    // leaves the grid at 30, not 60.
    SetFrameAxes(spFrame, kX, kY);
    // The quarter turn about x carries the normal from z onto the y axis, the one about y carries
    // it onto x; LoadFromGrid recognises the planes by these normals.
    if (m_nPlane == ePlaneXZ)
        RotateFrame(spFrame, &kX, DegreesToRadians(-90));
    else if (m_nPlane == ePlaneYZ)
        RotateFrame(spFrame, &kY, DegreesToRadians(90));
    // The turn within the plane goes about the grid's own normal.
    if (std::fabs(m_dRotateBy) > kMinRotation)
        RotateFrame(spFrame, nullptr, DegreesToRadians(m_dRotateBy));
}

void GridDlg::UpdateControls()
{
    const BOOL bOn = m_bEnabled ? TRUE : FALSE;
    auto Enable = [this](UINT nID, BOOL b) {
        if (CWnd* pItem = GetDlgItem(static_cast<int>(nID)))
            pItem->EnableWindow(b);
    };
    for (const UINT nID : {IDC_GRID_PLANE_XY, IDC_GRID_PLANE_XZ, IDC_GRID_PLANE_YZ, IDC_GRID_STEP, IDC_GRID_STEP_LABEL,
                           IDC_GRID_POS_X, IDC_GRID_POS_Y, IDC_GRID_POS_Z, IDC_GRID_ROTATE_BY, IDC_GRID_ROTATE_LABEL,
                           IDC_GRID_INTERACTIVE})
        Enable(nID, bOn);
    for (int i = 0; i < kGridLabelsPerGroup; ++i) {
        Enable(IDC_GRID_POS_GROUP + i, bOn);
        Enable(IDC_GRID_LINE_GROUP + i, bOn);
        Enable(IDC_GRID_TEXT_GROUP + i, bOn);
        Enable(IDC_GRID_LEGEND_GROUP + i, FALSE);
    }
    for (int i = 0; i < 3; ++i) {
        Enable(IDC_GRID_LINE_RED + i, bOn);
        Enable(IDC_GRID_TEXT_RED + i, bOn);
        Enable(IDC_GRID_LEGEND_X + i, FALSE);
        Enable(IDC_GRID_BASE_STEP_X + i, FALSE);
    }
    Enable(IDC_GRID_PLANE_ARBITRARY, FALSE);
    // The default angle of 3 pi lies beyond the 2 pi limit, so the box stays disabled until a
    // measured angle is supplied.
    Enable(IDC_GRID_USE_LAST_ANGLE, bOn && std::fabs(m_dLastMeasuredAngle) < kNoAngleLimit);
    for (const UINT nID : {IDC_GRID_MIN_LABEL, IDC_GRID_MAX_LABEL})
        if (CWnd* pItem = GetDlgItem(static_cast<int>(nID)))
            pItem->ShowWindow(SW_HIDE);
    UpdateData(FALSE);
}

void GridDlg::OnEnabled()
{
    UpdateData(TRUE);
    if (m_pGrid)
        m_pGrid->SetBoolParam(kBoolEnabled, m_bEnabled ? VARIANT_TRUE : VARIANT_FALSE);
    Refresh();
}

void GridDlg::OnPlane(EPlane ePlane)
{
    // Set first, as ApplyGeometry chooses the turns from it; Refresh then derives it again from
    // the grid's axes.
    m_nPlane = ePlane;
    ApplyGeometry();
    Refresh();
}

void GridDlg::OnArbitrary()
{
    m_nPlane = ePlaneArbitrary;
    Refresh();
}

void GridDlg::OnUseLastAngle()
{
    UpdateData(TRUE);
    // Dividing by one degree in radians converts to degrees: pi / 6 gives 30. LoadFromGrid does
    // not touch m_dRotateBy, so the value survives the Refresh below.
    m_dRotateBy = m_bUseLastMeasuredAngle ? DoubleWQ::Round(m_dLastMeasuredAngle / DegreesToRadians(1), 1) : 0;
    Refresh();
}

void GridDlg::ApplyMeasuredAngle()
{
    if (!m_pGrid)
        return;
    const bool bNone = std::fabs(m_dLastMeasuredAngle) > kNoAngleLimit;
    // Taken before the switch below and not updated after it, so ApplyToGrid still sees the old
    // state: a grid that was off is only switched on, one that was on is switched off and gets the
    // new angle.
    m_bEnabled = IsGridEnabled();
    // Without this load, ApplyToGrid would write the members' defaults or older values over the
    // grid's own step, colours and position.
    LoadFromGrid();
    m_pGrid->SetBoolParam(kBoolEnabled, m_bEnabled ? VARIANT_FALSE : VARIANT_TRUE);
    const double dAngle = bNone ? 0 : m_dLastMeasuredAngle;
    m_dRotateBy = m_bUseLastMeasuredAngle ? DoubleWQ::Round(dAngle / DegreesToRadians(1), 1) : 0;
    ApplyToGrid();
}

}  // namespace ZQ
