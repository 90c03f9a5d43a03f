#pragma once
// A dimension of a 2D scene. In distance mode it measures two points and draws two extension lines, a dimension
// line parallel to the measured segment at an offset along its direction, and the distance in a framed text box
// on that line; in point mode it shows one point's coordinates in a framed box at the end of a leader. The text
// box in device pixels of the last draw is what the mouse hits (IsInBox). Hosts reach it through
// IMeasurement_WQ (SceneItem2DMeasurement_com.cpp).
//
// The text is formatted from the points with the library state's measurement digits and units; it follows the
// points while they are set through SetPoint.
#include "generation/Generation.h"

#include "geometry2d/base/Rectangle.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "platform/afx/CRect.h"

namespace ZQ {

class AFX_EXT_CLASS SceneItem2DMeasurement : public SceneItem2DText {
    DECLARE_DYNAMIC(SceneItem2DMeasurement)
public:
    enum EMode : int {
        eModePoint = 1,
        eModeDistance = 2,
    };

    static constexpr double kDefaultOffset = 1.0;
    static constexpr double kDefaultTextPosition = 0.5;
    static constexpr double kDefaultExtension = 0.1;
    static constexpr float kDefaultArrowSize = 0.1f;
    // Two points closer than this measure nothing: the text stays as it was.
    static constexpr double kMinDistance = 1e-4;
    // A direction shorter than this is rebuilt perpendicular to the measured points.
    static constexpr double kZeroDirection = 1e-10;
    // The text box: margin = kMarginRatio × text height; kMarginsAcross margins across, two up and down, the
    // text kMarginsBefore margins from the left side.
    static constexpr double kMarginRatio = 0.15;
    static constexpr double kMarginsAcross = 3.0;
    static constexpr double kMarginsBefore = 2.0;
    // A text position up to this leaves out the dimension line's first part; from 1 less it the second.
    static constexpr double kTextPositionEnd = 0.001;
    static constexpr int kMaxPoints = 3;

    SceneItem2DMeasurement();

    // IMeasurement_WQ with a reference; otherwise as any item.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    SceneItem2D* Replicate() override;
    // The located Copy; then, from a measurement item, its offset, extension and text position. Not the points,
    // text, font, direction or mode.
    void Copy(SceneItem2D* pSource) override;
    // Nothing when hidden (the device box is emptied, so the mouse finds nothing there); else lays the item out
    // when it is not, draws the extension lines, the text box and the dimension line in the item's colour.
    void Draw(RC2D* pRC) override;

    // Once per item: snaps the points to the render context's snap model and formats the text.
    void InitMeasurement(RC2D* pRC);
    // T becomes the text location (the third point) and the text is placed there (UpdateDist).
    void SetTextLocation(const Point2D& t, bool bKeepPosition, RC2D* pRC);
    // Takes offset, direction and (unless bKeepPosition) the text position from the text location. The context
    // is not used.
    void UpdateDist(bool bKeepPosition, RC2D* pRC);
    // The pixel lies in the device box of the last draw.
    bool IsInBox(const CPoint& pt) const { return m_rcDevice.PtInRect(pt) != FALSE; }
    // The device box from the text box; nothing without a context.
    void UpdateGDIRectangle(RC2D* pRC);
    // The framed text centred on the anchor, and the dimension line from ends[0] to ends[1] outside the box.
    void DrawTextBox(RC2D* pRC, const Point2D& anchor, const Point2D ends[2]);

    // --- Settings and state ---

    int GetPointCount() const { return m_nPoints; }
    // 1 or 2 measured points; any other count is refused (false). The mode stays.
    bool SetPointCount(int nCount);
    const Point2D& GetPoint(int i) const { return m_points[i]; }
    // Point i (below the count) to (x, y); the text of a laid-out item is formatted again. False for a bad index.
    bool SetPoint(int i, double x, double y);
    EMode GetMode() const { return m_eMode; }
    void SetMode(EMode eMode) { m_eMode = eMode; }
    const Point2D& GetDirection() const { return m_direction; }
    // Normalised; the next draw makes it perpendicular to the measured points, keeping its side.
    void SetDirection(double vx, double vy);
    // Offset and extension are doubles as the points are: a drawing past the floats' range (about 3e38) has its
    // dimension lines off the drawing by lengths a float cannot hold.
    double GetOffset() const { return m_dOffset; }
    void SetOffset(double dOffset) { m_dOffset = dOffset; }
    double GetTextPosition() const { return m_dTextPosition; }
    // Kept at float precision.
    void SetTextPosition(double dRatio) { m_dTextPosition = static_cast<float>(dRatio); }
    double GetExtension() const { return m_dExtension; }
    void SetExtension(double dExtension) { m_dExtension = dExtension; }
    // The size of the dimension's arrows, geometric units; the 2D view gives its new items the rulers' tick size.
    float GetArrowSize() const { return m_fArrowSize; }
    void SetArrowSize(float fSize) { m_fArrowSize = fSize; }
    bool IsLaidOut() const { return m_bLaidOut; }
    const Rectangle& GetTextBox() const { return m_textBox; }
    const CRect& GetDeviceBox() const { return m_rcDevice; }

private:
    // The text from the points: coordinates in point mode, the distance (and units) in distance mode; left as it
    // is for too few points or two points closer than kMinDistance.
    void FormatText();

    struct XMeasurement_WQ : platform::ComPart<SceneItem2DMeasurement, IMeasurement_WQ> {
        using ComPart::ComPart;
        HRESULT GetPointCount(int* count) override;
        // DISP_E_PARAMNOTOPTIONAL unless 1 or 2.
        HRESULT SetPointCount(int count) override;
        // DISP_E_BADINDEX outside 0 .. count - 1; z is not written.
        HRESULT GetPoint(int index, double* x, double* y, double* z) override;
        HRESULT SetPoint(int index, double x, double y, double z) override;
        HRESULT GetText(BSTR* text) override;
        HRESULT SetText(LPSTR text) override;
        // vz receives 0.
        HRESULT GetDirection(double* vx, double* vy, double* vz) override;
        HRESULT SetDirection(double vx, double vy, double vz) override;
        HRESULT GetTextLocation(double* dist) override;
        HRESULT SetTextLocation(double dist) override;
        HRESULT GetTextPosition(double* ratio) override;
        HRESULT SetTextPosition(double ratio) override;
    };
    XMeasurement_WQ m_xMeasurement_WQ{this};

    Point2D m_points[kMaxPoints];
    int m_nPoints = 0;
    double m_dOffset = kDefaultOffset;
    double m_dTextPosition = kDefaultTextPosition;
    double m_dExtension = kDefaultExtension;
    float m_fArrowSize = kDefaultArrowSize;
    Rectangle m_textBox;
    CRect m_rcDevice;
    Point2D m_direction;
    bool m_bRebuildDirection = false;
    EMode m_eMode = eModeDistance;
    bool m_bLaidOut = false;
};

}  // namespace ZQ
