/*
 * Turns a sequence of strips into line items of a model, one BeginStrip per strip. Init sets the
 * cursor to the model's head, TakeNextItem moves it from one usable line item to the next, and
 * once it is null BeginStrip appends items instead. One strip builder serves all strips, so a
 * pointer kept from an earlier BeginStrip writes into the newest strip.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/Model2dBuilder.h"

#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/strips/MLineStripBuilder.h"

namespace ZQ {

Model2dBuilder::Model2dBuilder() = default;

Model2dBuilder::Model2dBuilder(Model2D* pModel) : m_pModel(pModel) { Init(); }

Model2dBuilder::Model2dBuilder(Model2D* pModel, BYTE r, BYTE g, BYTE b) : m_pModel(pModel)
{
    SetDefaultLineColor(r, g, b);
    Init();
}

Model2dBuilder::Model2dBuilder(Model2D* pModel, const BYTE rgb[3]) : Model2dBuilder(pModel, rgb[0], rgb[1], rgb[2]) {}

Model2dBuilder::~Model2dBuilder() = default;

void Model2dBuilder::Construct()
{
    m_posCursor = nullptr;
    m_pModel = nullptr;
    m_pStripBuilder.reset();
    SetDefaultLineColor(kDefaultLineColor[0], kDefaultLineColor[1], kDefaultLineColor[2]);
    for (int i = 0; i < 3; ++i)
        m_rgbSelected[i] = kDefaultSelectedColor[i];
    m_pCurItem = nullptr;
}

void Model2dBuilder::Init() { m_posCursor = m_pModel && !m_pModel->IsEmpty() ? m_pModel->GetHeadPosition() : nullptr; }

void Model2dBuilder::SetDefaultLineColor(BYTE r, BYTE g, BYTE b)
{
    m_rgbLine[0] = r;
    m_rgbLine[1] = g;
    m_rgbLine[2] = b;
}

SceneItem2DLine* Model2dBuilder::TakeNextItem()
{
    while (m_posCursor) {
        // The cursor moves on before the item is tested, so an item passed over is not looked at
        // again until Init.
        SceneItem2D* pItem = m_pModel->GetNextItem(m_posCursor);
        // A text, measurement or network item, or a line item that gave its strip back, has no strip to refill.
        auto* pLine = pItem->GetType() == SceneItem2D::eTypeLine ? dynamic_cast<SceneItem2DLine*>(pItem) : nullptr;
        if (pLine && pLine->GetStrip())
            return pLine;
    }
    return nullptr;
}

MLineStripBuilder* Model2dBuilder::BeginStrip(double x, double y)
{
    if (!m_pModel)
        return nullptr;
    SceneItem2DLine* pItem = TakeNextItem();
    if (pItem) {
        // A reused item keeps the colours it has; the builder's colours go to appended items.
        pItem->SetVisible(true);
    } else {
        // The cursor is null here and stays null, so later calls do not take up the items appended
        // in this build.
        pItem = m_pModel->AddNewLine(nullptr);
        pItem->SetColor(m_rgbLine);
        pItem->SetColorSelected(m_rgbSelected[0], m_rgbSelected[1], m_rgbSelected[2]);
    }
    if (m_pStripBuilder)
        m_pStripBuilder->Init(pItem->GetStrip());
    else
        m_pStripBuilder = std::make_unique<MLineStripBuilder>(pItem->GetStrip());
    m_pStripBuilder->Point(x, y, MLine::eTypeLine);
    m_pCurItem = pItem;
    return m_pStripBuilder.get();
}

void Model2dBuilder::SetVisibleCurItem(bool bVisible)
{
    if (m_pCurItem)
        m_pCurItem->SetVisible(bVisible);
}

}  // namespace ZQ
