/*
 * Records the requests made of a 3D view and changes state for only some of them: the scene
 * manager and axis flags, the grid, the measurement manager and the frame of a moved entity.
 * Methods that record do so before they act, so the record keeps the order of calls even when a
 * method then returns early. The grid is made on demand, while the measurement manager is a member
 * that a flag shows or hides.
 */
#include "generation/Generation.h"

#include "siblings/wqscene32/View.h"

#include "siblings/CallRecord.h"
#include "siblings/wqmodel32/Entity.h"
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
    // Sets the same flag as CreateDefaultScene, so either call makes HasSceneManager true and
    // repeating them changes nothing more.
    m_bSceneManager = true;
}

void View::Refresh() { callrecord::Record("View", "Refresh"); }

void View::OnModelReplacing() { callrecord::Record("View", "OnModelReplacing"); }

void View::UpdateModifiedTime() { callrecord::Record("View", "UpdateModifiedTime"); }

void View::UpdateScene() { callrecord::Record("View", "UpdateScene"); }

void View::Clear() { callrecord::Record("View", "Clear"); }

ScreenGrid* View::GetGrid(bool bCreate)
{
    // A new grid starts with a count of 0 and the assignment takes the view's reference. The
    // returned pointer carries none of its own, so a caller that keeps the grid beyond the view
    // must add one.
    if (!m_spGrid && bCreate)
        m_spGrid = new ScreenGrid;
    return m_spGrid;
}

void View::SetDrawAxis(bool bDraw)
{
    callrecord::Record("View", "SetDrawAxis", bDraw);
    m_bDrawAxis = bDraw;
}

void View::OnKeyDown(UINT nKey, int nRepeat) { callrecord::Record("View", "OnKeyDown", nKey, nRepeat); }

void View::CreateBirdsEyeView() { callrecord::Record("View", "CreateBirdsEyeView"); }

void View::AttachMixedModeOverlay(void* /*pEntity*/, void* /*pData*/)
{
    callrecord::Record("View", "AttachMixedModeOverlay");
}

void View::DetachMixedModeOverlay() { callrecord::Record("View", "DetachMixedModeOverlay"); }

void View::ExecuteNamed(LPCSTR pszName, int nEntity) { callrecord::Record("View", "ExecuteNamed", pszName, nEntity); }

bool View::Execute(OpC& op)
{
    callrecord::Record("View", "Execute", op.m_strKind.GetString(), op.m_strOperation.GetString(),
                       op.m_strSubOperation.GetString(), op.m_strArgument.GetString());
    // Every operation is answered as done, whatever its strings say.
    return true;
}

void View::ResetMouseStroke() { callrecord::Record("View", "ResetMouseStroke"); }

void View::SetMouseStroke(const std::vector<CPoint>* pStroke)
{
    // A null stroke and an empty one are both recorded as 0.
    callrecord::Record("View", "SetMouseStroke", pStroke ? pStroke->size() : 0);
}

void View::MarkGridModified() { callrecord::Record("View", "MarkGridModified"); }

MeasurementManager* View::GetMeasurementManager(bool bCreate)
{
    // Only the flag changes and nothing is allocated, so the manager's style and data survive
    // being hidden and shown again.
    if (bCreate)
        m_bMeasurements = true;
    return GetMeasurementManager();
}

std::unique_ptr<Mode> MeasurementManager::OnMeasurementAngle(bool bCtrl, bool bOptions)
{
    callrecord::Record("MeasurementManager", "OnMeasurementAngle", bCtrl, bOptions);
    // Each call makes a separate mode that belongs to the caller; the two arguments are only
    // recorded.
    return std::make_unique<Mode>();
}

void View::Edit(MoMC* pCommand)
{
    // pCommand must not be null, as its fields are read for the record; its entity may be.
    callrecord::Record("View", "Edit", pCommand->m_nKind, pCommand->m_nSubKind, pCommand->m_nElementCode,
                       pCommand->m_pEntity ? "entity" : "null");
}

void View::MoveItem(Entity* pEntity, const Movement& movement)
{
    callrecord::Record("View", "MoveItem");
    // The call is on record by now, but without an entity there is no frame to move.
    if (!pEntity)
        return;
    Frame& frame = pEntity->GetFrame();
    // The origin is a position and takes the whole movement, while the axes are directions and
    // must not be shifted: a pure shift by 10 along x changes the origin's x by 10 and leaves the
    // axes as they were.
    movement.MovePoint(frame.GetOrigin().GetBuffer());
    for (int i = 0; i < Frustum::kAxes; ++i)
        movement.MoveVector(frame.GetAxis(i));
}

}  // namespace ZQ
