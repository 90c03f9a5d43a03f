#pragma once
// The control's 2D view: scene items (networks, texts, circles, measurements) drawn through a render context
// with rulers, an orientation caption, an axes symbol, a measurement mode and a freehand stroke; hosts work
// with it through its ten COM parts, and the control exports it as a vector file.
//
// Ownership: the view is reference counted (DerivedViewCtxt; the control that makes it holds the first
// reference). Its item list holds one reference on each item; a host that holds an item's IItem keeps the item
// alive after the view dropped it, and an item inserted into two views is held by both.
//
// Topics: Derived2DViewCtxt.cpp (construction, copies, items, layout, input), Derived2DViewCtxt_draw.cpp
// (drawing, caption, axes symbol, direct drawing), Derived2DViewCtxt_export.cpp (vector files),
// Derived2DViewCtxt_com.cpp (lookup, view, template, drawing, font, range and item parts),
// Derived2DViewCtxt_params.cpp (the parameter parts).
#include <memory>
#include <vector>

#include "generation/Generation.h"

#include "control/base/DerivedViewCtxt.h"
#include "control/base/WQContextParts.h"
#include "control/typelib/SolvixLib.h"
#include "control/view2d/FrameOI.h"
#include "control/view2d/GridGDI.h"
#include "control/view2d/Rulers.h"
#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/base/ETri.h"
#include "geometry2d/base/Zq2d.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "platform/afx/CRect.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqrender32/DibBitmap.h"

namespace ZQ {

class MeasurementMode2D;

class Derived2DViewCtxt : public DerivedViewCtxt {
    DECLARE_DYNAMIC(Derived2DViewCtxt)
public:
    // Orientation caption defaults.
    static constexpr int kCaptionFontSize = 200;  // tenths of a point
    static constexpr BYTE kCaptionColor[3] = {160, 160, 255};
    static constexpr int kCaptionOffsetX = 10;
    static constexpr int kCaptionOffsetY = 7;
    // Edge-curve angles, radians (147 and 142 degrees).
    static constexpr double kDefaultMaxEdgeCurveAngle = 2.565634000431662;
    static constexpr double kDefaultMinEdgeCurveAngle = 2.4783675378319456;
    // The axes symbol: its length is this share of the viewport width, at most kAxesMaxPixels.
    static constexpr double kAxesLengthRatio = 0.02;
    static constexpr int kAxesMaxPixels = 40;
    static constexpr float kAxesOriginX = 0.65f;
    static constexpr float kAxesOriginY = 2.2f;
    static constexpr float kAxesLabelRatio = 1.1f;
    static constexpr int kAxesLineWidth = 2;
    // The freehand stroke moves its last point instead of growing while the mouse stays within this (pixels).
    static constexpr int kStrokeStillPixels = 2;
    // The mouse mode of a freehand sketch over a snapshot, beside the render context's own modes.
    static constexpr int kMouseStateFreehand = 6;
    // The GDI pen styles that new items and dimension lines take: solid to dash-dot-dot.
    static constexpr int kMaxPenStyle = 4;
    // Print margins count when both exceed this; a valid scale prints with kScaledPrintMargin on both axes.
    static constexpr float kMinPrintMargin = 1e-4f;
    static constexpr float kScaledPrintMargin = 0.1f;
    static constexpr float kMinPrintScale = 1e-10f;

    explicit Derived2DViewCtxt(COLORREF crBackground);
    Derived2DViewCtxt();
    ~Derived2DViewCtxt() override;

    // I2DView_WQ (also for IUnknown), I2DView2_WQ, IDraw, IWQContext2, IQVFont (the children font) and IArray2
    // with a reference; IFrame, IFrame2 and IFrameEx through a wrapper of the view frame that the view keeps;
    // IID_ObjectPtr the view itself without one.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // What the control does once it made the view: the stroke takes its 2D display colour, the view is
    // attached to it, takes its size, and is laid out on pDC (may be null), which it keeps no longer.
    void AttachToControl(ViewCtxtOwner* pControl, CDC* pDC);

    // --- Copies ---

    // A new view (count 1) with this one's settings and, unless bSettingsOnly, its items, laid out.
    Derived2DViewCtxt* Clone(bool bSettingsOnly);
    void CopySettings(const Derived2DViewCtxt& source);
    // This view's items, vertices and stroke give way to replicas of the source's items and vertices. A
    // measurement's replica also takes what it measures and shows (mode, points, text location, direction, text,
    // font), which the item's own Replicate leaves out: a printed copy shows the dimensions, not empty frames.
    void CopyItems(const Derived2DViewCtxt& source);
    void CopyAll(const Derived2DViewCtxt& source);
    void CopyContent(const Derived2DViewCtxt& source);

    // --- Items ---

    // Appends the item with a reference of the view's own; nothing for null.
    POSITION AddItem(SceneItem2D* pItem);
    // Appends a new text a host adds: it is one of the children font's texts from the start, so it takes the
    // size a host set for that font.
    SceneItem2DText* AddHostText(LPCSTR lpszText);
    // Drops the item (the view's reference); nothing for null or an item not listed.
    void RemoveItem(SceneItem2D* pItem);
    void RemoveItemsOfType(SceneItem2D::EType eType);
    SceneItem2D* GetLastItem() const;
    // Drops every item, the direct-drawing vertices and the freehand stroke.
    void ClearAll();
    void InitProjectedItems();
    void ResetItems();
    Model2D& GetItems() { return m_items; }
    const Model2D& GetItems() const { return m_items; }

    // --- Layout ---

    // True when laid out already or when there are no items (then not marked laid out). The rulers' labels are
    // measured on the context lent for the draw, or outside a draw on a memory context of the screen's kind, as
    // the screen's draw measures them on its buffer.
    bool UpdateLayout();
    bool IsLaidOut() const { return m_bLaidOut; }
    void SetClientRect(const CRect& rect) { m_rc.m_rcViewPort = rect; }
    void SetWindowSize(int cx, int cy) { m_rc.m_rcViewPort.SetRect(0, 0, cx, cy); }
    // On the screen the off-screen buffer is rebuilt for the new size.
    void OnSize(UINT nType, int cx, int cy);
    void InvalidateLayout();
    void Reset();
    void PlaceRulerRows();
    RC2D& GetRC2D() { return m_rc; }
    const RC2D& GetRC2D() const { return m_rc; }
    Rulers& GetRulers() { return m_rulers; }
    const Rulers& GetRulers() const { return m_rulers; }
    void SetPlainMode();
    // Starts a freehand sketch over a snapshot: the freehand mouse mode on a plain view.
    void StartFreehandSketch();
    Frame& GetViewFrame() { return m_frame; }

    // --- Drawing and export ---

    // On the screen with an off-screen buffer: draws into the buffer over the window colour and copies bounds
    // to pDC in one block; otherwise straight on pDC. The render context keeps no context after it.
    // pGraphicsContext only tells whether the control passes its 3D graphics context.
    void OnDraw(CDC* pDC, const CRect& bounds, const void* pGraphicsContext);
    // The memory context of the off-screen buffer; null until a size or the owning control's size made it.
    CDC* GetOffscreenDC() const { return m_pOffscreenDC.get(); }
    // The background image that replaces the background colour (a sketch over a rendered view); null drops it.
    void SetSnapshot(std::unique_ptr<DibBitmap> pSnapshot);
    const DibBitmap* GetSnapshot() const { return m_pSnapshot.get(); }
    void DrawContent(RC2D* pRC, const void* pGraphicsContext);
    // Writes the view to a vector or image file chosen by the path's extension (.svg, .pdf, .png, in any
    // case). False, with the last error set and no file touched, for another extension (ERROR_NOT_SUPPORTED,
    // .emf and .wmf included), an empty view size, or a file that cannot be written; an existing file is
    // replaced whole or not at all.
    bool DrawToMetafile(CDC* pReferenceDC, LPCTSTR lpszPath) override;
    // The same with the export's viewport rect (the current viewport without one) and, with both rect and
    // aSize, margins in aSize as fractions of the drawing on entry and the exported window's geometric size on
    // return.
    bool ExportMetafile(CDC* pReferenceDC, LPCTSTR lpszPath, const CRect* pRect, float* aSize);
    // For the print manager: the record's margins (or, with a valid scale, fixed margins) and orientation; an
    // aligned view keeps its template's pixel size along the aligned axis.
    bool ExportMetafileForPrint(CDC* pReferenceDC, LPCTSTR lpszPath, const CRect& rect, const PrintContext_WQ& options);

    // --- Input (while the control shows the 2D view) ---

    void OnChar(UINT nChar, UINT nRepeat, UINT nFlags);
    void OnKeyDown(UINT nKey);
    void OnLButtonDown(UINT nFlags, CPoint point);
    // True when it ended a window zoom.
    bool OnLButtonUp(UINT nFlags, CPoint point);
    ETri OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);

    MeasurementMode2D* GetMeasurementMode(bool bCreate);
    SceneItem2DText* GetCaption() const { return m_spCaption; }
    // Null until the grid is first drawn.
    GridGDI* GetGrid() const { return m_pGrid.get(); }
    const std::vector<CPoint>* GetStroke() const { return m_pStroke.get(); }
    void SetMouseMode(int nMode) { m_rc.m_nMouseState = nMode; }

    // The settings the parameters reach (the rest live in the render context and the rulers).
    int m_nGeometryType = 0;
    int m_nPrimitive = eLineStrip;
    bool m_bShowSideAnnotation = false;
    bool m_bShowAxesAnnotation = false;
    bool m_bInterpolation = false;
    bool m_bRemoveTessellation = false;
    bool m_bDetectCurves = false;
    bool m_bApplyToAll = false;
    bool m_bItemColorApplied = false;
    bool m_bChildrenColorApplied = false;
    int m_nUserData = 0;
    double m_dMaxEdgeCurveAngle = kDefaultMaxEdgeCurveAngle;
    double m_dMinEdgeCurveAngle = kDefaultMinEdgeCurveAngle;
    BYTE m_nNewItemLineStyle = 0;

private:
    void Init();
    // The screen's buffer for cx by cy pixels; none (drawing goes straight to the window) for an empty size.
    void RebuildOffscreen(int cx, int cy);
    void DrawSnapshot(RC2D* pRC);
    SceneItem2DText* MakeCaption();
    void DrawCaption(RC2D* pRC);
    void DrawAxesSymbol(RC2D* pRC);
    // Direct drawing: the vertices become a network item for the line primitives.
    void EndPrimitive();
    void PushAttrib();
    void PopAttrib();
    // The parameter tables; strings and setting the variant parameter are not carried (kHrNotImplemented).
    friend class WQContextPart<Derived2DViewCtxt>;
    friend class WQContext2Part<Derived2DViewCtxt>;
    HRESULT GetParamCount(EWQType type, int* count) const;
    HRESULT GetIntParam(int id, int* val);
    HRESULT SetIntParam(int id, int val);
    HRESULT GetDoubleParam(int id, double* val);
    HRESULT SetDoubleParam(int id, double val);
    HRESULT GetBoolParam(int id, VARIANT_BOOL* val);
    HRESULT SetBoolParam(int id, VARIANT_BOOL val);
    HRESULT GetColorParam(int id, float* red, float* green, float* blue, float* alpha);
    HRESULT SetColorParam(int id, float red, float green, float blue, float alpha);
    HRESULT GetStringParam(int id, BSTR* val);
    HRESULT SetStringParam(int id, LPCSTR val);
    HRESULT GetParam(int id, VARIANT* param);
    HRESULT SetParam(int id, VARIANT* param);
    // The scene item behind a VT_UNKNOWN VARIANT, with a reference; null when val is not one of this library's
    // scene items.
    static CComPtr<SceneItem2D> ItemOfVariant(const VARIANT* val);
    // Inserts the item; the list takes over the reference held.
    HRESULT InsertItemAt(int indexAt, CComPtr<SceneItem2D> spItem);

    struct X2DView_WQ : platform::ComPart<Derived2DViewCtxt, I2DView_WQ> {
        using ComPart::ComPart;
        HRESULT GetContext(IWQContext** context) override;
        HRESULT AddText(int xLoc, int yLoc, LPSTR text, IText** text2D) override;
        HRESULT DeviceToGeom(int K, int Coord, double* val) override;
        HRESULT GeomToDevice(double val, int Coord, int* K) override;
        HRESULT RemoveAll() override;
        HRESULT AddText2(double x, double y, LPSTR text, IText** text2D) override;
    };
    struct X2DView2_WQ : platform::ComPart<Derived2DViewCtxt, I2DView2_WQ> {
        using ComPart::ComPart;
        HRESULT CreateTemplate(I2DView_WQ** templ) override;
        HRESULT Align(I2DView_WQ* templ, int type) override;
        HRESULT SetupAlignment(I2DView_WQ* target, int type) override;
    };
    struct XDraw : platform::ComPart<Derived2DViewCtxt, IDraw> {
        using ComPart::ComPart;
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        HRESULT Begin(EDrawPrimitive mode) override;
        HRESULT end() override;
        HRESULT vertex(double x, double y, double z) override;
        HRESULT Normal(double x, double y, double z) override;
        HRESULT Color(double red, double green, double blue, double alpha) override;
        HRESULT LineWidth(double width) override;
        HRESULT PointSize(double size) override;
        HRESULT PushAttrib() override;
        HRESULT PopAttrib() override;
        HRESULT PushMatrix() override;
        HRESULT PopMatrix() override;
        HRESULT Translate(double x, double y, double z) override;
        HRESULT Rotate(double angle, double x, double y, double z) override;
        HRESULT LoadIdentity() override;
    };
    // IWQContext itself and the drawing part; anything else is the view's.
    struct XWQContext : WQContextPart<Derived2DViewCtxt> {
        using WQContextPart::WQContextPart;
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    };
    // The fonts: the children font (texts and the text children of other items) and, with bCaption, the
    // orientation caption's font. They share their lookup and the background colours they do not provide.
    template <bool bCaption>
    struct XFont : platform::ComPart<Derived2DViewCtxt, IQVFont> {
        using ComPart::ComPart;
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        // E_INVALIDARG, the font as it was, for a size no font takes (HostFontSize.h).
        HRESULT SetSize(int size) override;
        HRESULT GetSize(int* size) override;
        HRESULT SetFaceName(LPSTR faceName) override;
        HRESULT GetFaceName(BSTR* faceName) override;
        HRESULT GetColor(float* red, float* green, float* blue) override;
        HRESULT SetColor(float red, float green, float blue) override;
        HRESULT GetTextBackgroundColor(float*, float*, float*) override { return kHrNotImplemented; }
        HRESULT SetTextBackgroundColor(float, float, float) override { return kHrNotImplemented; }
    };
    using XQVFont = XFont<false>;
    using XFontSide = XFont<true>;
    // A visible range: axis 0 (x, through the rulers' break) or 1 (y).
    struct XRange : platform::ComPart<Derived2DViewCtxt, IRange> {
        XRange(Derived2DViewCtxt* pOwner, BYTE nAxis) : ComPart(pOwner), m_nAxis(nAxis) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        HRESULT GetMin(double* min) override;
        HRESULT GetMax(double* max) override;
        HRESULT Set(double min, double max) override;
        BYTE m_nAxis;
    };
    using XRangeX = XRange;
    using XRangeY = XRange;
    struct XItems : platform::ComPart<Derived2DViewCtxt, IArray2> {
        using ComPart::ComPart;
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        HRESULT GetCount(int* pnCount) override;
        HRESULT GetAt(int Index, VARIANT* val) override;
        HRESULT InsertAt(int indexAt, VARIANT* val) override;
        HRESULT RemoveAt(int Index) override;
        HRESULT Add(VARIANT* val) override;
        HRESULT Find(VARIANT* val, int* pnIndex) override;
        HRESULT InsertNew(int type, int indexAt) override;
        HRESULT SetCount(int count) override;
        HRESULT SetAt(int Index, VARIANT* val) override;
        HRESULT RemoveAll() override;
    };

    X2DView_WQ m_x2DView{this};
    X2DView2_WQ m_x2DView2{this};
    XDraw m_xDraw{this};
    XWQContext m_xContext{this};
    WQContext2Part<Derived2DViewCtxt> m_xContext2{this};
    XQVFont m_xFont{this};
    XFontSide m_xFontSide{this};
    XRangeX m_xRangeX{this, 0};
    XRangeY m_xRangeY{this, 1};
    XItems m_xItems{this};

    bool m_bLaidOut = false;
    RC2D m_rc;
    std::vector<RC2D> m_attribStack;
    Rulers m_rulers;
    CComPtr<IUnknown> m_spTemplate;  // the alignment template's I2DView_WQ
    CComPtr<IUnknown> m_spTarget;    // a settings copy of the alignment target
    std::vector<Zq2d> m_vertices;
    Frame m_frame;
    Model2D m_items;
    CComPtr<SceneItem2DText> m_spCaption;
    std::unique_ptr<GridGDI> m_pGrid;
    std::unique_ptr<MeasurementMode2D> m_pMeasure;
    std::unique_ptr<std::vector<CPoint>> m_pStroke;
    CComPtr<FrameOI> m_spFrameOI;
    std::unique_ptr<CDC> m_pOffscreenDC;
    std::unique_ptr<CBitmap> m_pOffscreenBitmap;
    std::unique_ptr<DibBitmap> m_pSnapshot;

    Derived2DViewCtxt* GetTemplate() const;
    Derived2DViewCtxt* GetTarget() const;
};

}  // namespace ZQ
