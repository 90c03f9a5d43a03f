#pragma once
// A polyline of a 2D scene: an MLineStrip, given in the item's frame, with how its connector points are shown.
// The item draws only its sub-items; the strip itself is drawn by whoever renders the scene from the item's
// settings. It answers selection places with entries for itself, its points and its lines.
//
// The strip is the item's own when the item made it (created empty and open); an owned strip is cleared and
// deleted with the item. A strip given to the item stays its caller's.
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2DLoc.h"
#include "platform/afx/CString.h"

namespace ZQ {

class MLine;
class MLineStrip;
class RenderStyleSceneItem2D;

class AFX_EXT_CLASS SceneItem2DLine : public SceneItem2DOriented {
    DECLARE_DYNAMIC(SceneItem2DLine)
public:
    static constexpr BYTE kDefaultColor[3] = {0, 0, 255};
    static constexpr BYTE kDefaultPointSize = 8;
    static constexpr BYTE kDefaultPointColor[3] = {0, 0, 255};
    static constexpr BYTE kDefaultPointSelectedColor[3] = {0, 255, 0};

    // A new open strip of the item's own; the name is not kept.
    SceneItem2DLine();
    explicit SceneItem2DLine(const CString& strName);
    // The caller's strip, which the item does not own; a null strip gives the item a new one of its own.
    explicit SceneItem2DLine(MLineStrip* pStrip);
    // Clears and deletes an owned strip.
    ~SceneItem2DLine() override;

    // --- Virtual operations ---

    // The strip's newest stamp; the item's own time without a strip.
    DWORD UpdateTimeModified() override;
    // The strip's emptiness; false without a strip.
    bool IsEmpty() const override;
    // Overwrites the box: the strip's dimensions, empty for an empty strip or none.
    void GetBoundingRectangle(RangeR12D& box) override;
    SceneItem2D* Replicate() override;
    // The located Copy (not the oriented one), then the point settings when the source is a line item (type 5).
    void Copy(SceneItem2D* pSource) override;
    // The located one.
    void CopyNoSettings(SceneItem2D* pSource) override;
    // Appends to the selection an entry for the item (type 10) at its first hit and, owned by it, an entry per
    // connector in the place (type 6) and per element the place meets (type 7), the place taken into the item's
    // frame. With the selection's points-first flag the points found are marked selected and an element with a
    // selected end is left out; the points' selected flags from before come back afterwards.
    void GetSelection(Place& place, Selection& selection) override;
    // Stamps the strip's elements and points; the item's own time without a strip.
    void SetModifiedNow() override;
    // IStrip and IStripTopol: the strip's answer (E_NOINTERFACE without a strip); everything else as any item.
    // The strip is a COM object of its own: its interfaces lead back to the strip, not to the item.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;

    // Modified after the time: the strip's; false without a strip.
    bool IsModified(DWORD t) const;
#if ZQ_LEGACY
    // The strip's modified flags: false without a strip; setting reaches every element and point of the strip.
    bool IsModified() const override;
    void SetModified(bool bModified) override;
#else
    using SceneItem2D::IsModified;
#endif

    // --- The strip ---

    MLineStrip* GetStrip() const { return m_pStrip; }
    bool OwnsStrip() const { return m_bOwnsStrip; }
    // Whether the strip accepts being closed.
    bool CanCloseLoop() const;
    // The closing element, null when nothing was closed or there is no strip.
    MLine* CloseLoop();
    // Empties an owned strip, deleting its elements and points; forgets a strip that is not the item's (the item
    // then has none).
    void RemoveAll();

    // --- Showing the points ---

    // What whoever draws the strip needs: the item's colours, its show-selection flag (as the style's selection
    // and points-selected flags) and its point settings.
    void GetRenderStyle(RenderStyleSceneItem2D& style) const;

    void SetRenderPoints(bool bRender) { m_bRenderPoints = bRender; }
    bool IsRenderPoints() const { return m_bRenderPoints; }
    void SetPointSize(BYTE nSize) { m_nPointSize = nSize; }
    BYTE GetPointSize() const { return m_nPointSize; }
    void SetColorPoints(BYTE r, BYTE g, BYTE b);
    const BYTE* GetColorPoints() const { return m_rgbPoints; }
    void SetShowSelection(bool bShow) { m_bShowSelection = bShow; }
    bool IsShowSelection() const { return m_bShowSelection; }
    void SetColorPointsSelected(BYTE r, BYTE g, BYTE b);
    const BYTE* GetColorPointsSelected() const { return m_rgbPointsSelected; }

protected:
    MLineStrip* m_pStrip = nullptr;
    bool m_bOwnsStrip = false;
    bool m_bRenderPoints = false;
    BYTE m_nPointSize = kDefaultPointSize;
    BYTE m_rgbPoints[3] = {kDefaultPointColor[0], kDefaultPointColor[1], kDefaultPointColor[2]};
    bool m_bShowSelection = false;
    BYTE m_rgbPointsSelected[3] = {kDefaultPointSelectedColor[0], kDefaultPointSelectedColor[1],
                                   kDefaultPointSelectedColor[2]};

private:
    // The item's type, colour and strip: the caller's, or a new one of its own.
    void Construct(MLineStrip* pStrip);
    // Empties and deletes an owned strip.
    void FreeOwnedStrip();
};

}  // namespace ZQ
