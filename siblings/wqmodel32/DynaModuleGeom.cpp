/*
 * Logs the interface queries and commands sent to the geometry module and answers them with preset
 * values. Both handlers copy the query through Record before they answer, so refused calls are
 * logged too. A command that names another module goes to the base class and is not logged here.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/DynaModuleGeom.h"

#include "platform/win/HResult.h"
#include "siblings/wqcore32/ModuleIds.h"
#include "siblings/wqcore32/QC.h"
#include "siblings/wqmodel32/TextureBase.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(DynaModuleGeom, DynaModule)

// The model library's configuration: level 1, as its user attaches it.
DynaModuleGeom dynaModuleGeom;

DynaModuleGeom::DynaModuleGeom() : DynaModule(&DMID_GEOM, 1) {}

TextureBase* DynaModuleGeom::CreateTexture()
{
    return new TextureBase(1);
}

DynaModuleGeom::Call DynaModuleGeom::Record(const QC& qc)
{
    Call call;
    if (qc.m_pIID)
        call.iid = *qc.m_pIID;
    call.nCommand = qc.m_nCommand;
    call.nType = qc.m_nType;
    call.nType2 = qc.m_nType2;
    // The object pointers are copied without taking a reference, so a logged pointer may outlive
    // its object.
    call.pObject = qc.m_pObject;
    call.pObject2 = qc.m_pObject2;
    call.pObject3 = qc.m_pObject3;
    return call;
}

long DynaModuleGeom::GetInterface(QC& qc)
{
    m_interfaceCalls.push_back(Record(qc));
    // A refusal leaves the query's interface pointer as the caller set it.
    if (!m_bInterfaceAnswer)
        return E_NOINTERFACE;
    qc.m_pInterface = m_pInterface;
    return S_OK;
}

bool DynaModuleGeom::Execute(QC& qc)
{
    if (qc.m_pModule && *qc.m_pModule != DMID_GEOM)
        return DynaModule::Execute(qc);
    m_commandCalls.push_back(Record(qc));
    return m_bCommandAnswer;
}

void DynaModuleGeom::SetInterfaceAnswer(bool bAnswer, void* pInterface)
{
    m_bInterfaceAnswer = bAnswer;
    m_pInterface = pInterface;
}

void DynaModuleGeom::ClearRecord()
{
    // Only the logs are emptied; the preset answers stay in force.
    m_interfaceCalls.clear();
    m_commandCalls.clear();
}

}  // namespace ZQ
