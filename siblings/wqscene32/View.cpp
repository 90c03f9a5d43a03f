#include "generation/Generation.h"

#include "siblings/wqscene32/View.h"

#include "siblings/CallRecord.h"
#include "siblings/wqmodel32/MoMC.h"

namespace ZQ {

View::View() = default;

View::~View() = default;

void View::CreateDefaultScene()
{
    callrecord::Record("View", "CreateDefaultScene");
    m_bSceneManager = true;
}

void View::EnsureSceneManager()
{
    callrecord::Record("View", "EnsureSceneManager");
    m_bSceneManager = true;
}

void View::Refresh() { callrecord::Record("View", "Refresh"); }

void View::OnModelReplacing() { callrecord::Record("View", "OnModelReplacing"); }

void View::UpdateModifiedTime() { callrecord::Record("View", "UpdateModifiedTime"); }

void View::UpdateScene() { callrecord::Record("View", "UpdateScene"); }

void View::Clear() { callrecord::Record("View", "Clear"); }

void View::SetDrawAxis(bool bDraw)
{
    callrecord::Record("View", "SetDrawAxis", bDraw);
    m_bDrawAxis = bDraw;
}

void View::Edit(MoMC* pCommand)
{
    callrecord::Record("View", "Edit", pCommand->m_nKind, pCommand->m_nSubKind, pCommand->m_nElementCode,
                       pCommand->m_pEntity ? "entity" : "null");
}

}  // namespace ZQ
