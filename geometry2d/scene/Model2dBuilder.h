#pragma once
// Refills the line items of a Model2D strip by strip without reallocating: each BeginStrip takes the next line
// item a previous build left (made visible again) and overwrites its strip's points in turn, appending items and
// points only when the existing ones are used up. Items and points a build leaves over are neither trimmed nor
// hidden; the caller hides an item with SetVisibleCurItem(false).
#include "generation/Generation.h"

#include <memory>

#include "platform/afx/AfxDefs.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class MLineStripBuilder;
class Model2D;
class SceneItem2DLine;

class AFX_EXT_CLASS Model2dBuilder {
public:
    static constexpr BYTE kDefaultLineColor[3] = {0, 0, 0};
    static constexpr BYTE kDefaultSelectedColor[3] = {0, 255, 0};

    // Bound to no model.
    Model2dBuilder();
    explicit Model2dBuilder(Model2D* pModel);
    Model2dBuilder(Model2D* pModel, BYTE r, BYTE g, BYTE b);
    Model2dBuilder(Model2D* pModel, const BYTE rgb[3]);
    Model2dBuilder(const Model2dBuilder&) = delete;
    Model2dBuilder& operator=(const Model2dBuilder&) = delete;
    ~Model2dBuilder();

    // No model, cursor, strip builder or current item; the default colours.
    void Construct();
    // The next build starts again at the model's first item.
    void Init();
    void SetDefaultLineColor(BYTE r, BYTE g, BYTE b);
    // The next line item (reused or appended) with (x, y) as its strip's first point; the strip builder through
    // which the caller gives the further points. Null without a model. Items of the model that are not line
    // items with a strip are passed over, never refilled.
    MLineStripBuilder* BeginStrip(double x, double y);
    // Nothing without a current item.
    void SetVisibleCurItem(bool bVisible);

    SceneItem2DLine* GetCurItem() const { return m_pCurItem; }
    Model2D* GetModel() const { return m_pModel; }

private:
    // The next reusable line item at or after the cursor, the cursor moved past it; null when none is left.
    SceneItem2DLine* TakeNextItem();

    POSITION m_posCursor = nullptr;
    Model2D* m_pModel = nullptr;
    std::unique_ptr<MLineStripBuilder> m_pStripBuilder;
    BYTE m_rgbLine[3] = {kDefaultLineColor[0], kDefaultLineColor[1], kDefaultLineColor[2]};
    BYTE m_rgbSelected[3] = {kDefaultSelectedColor[0], kDefaultSelectedColor[1], kDefaultSelectedColor[2]};
    SceneItem2DLine* m_pCurItem = nullptr;
};

}  // namespace ZQ
