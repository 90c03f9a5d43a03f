/*
 * Builds one viewer section through COM interfaces and passes it to the debugging sink. The
 * constructor queries the section, then its point set, then the count, each from the one before,
 * so a failure early in the chain leaves the later members null and the steps that need them
 * answer false. Matrices and the line strip are fetched when first needed and kept in members. The
 * static calls work on a detached section, and dumping it uses up its reference.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/DebugSection.h"

#include <cstdint>
#include <string>

#include "geometry2d/module/PleximState.h"
#include "geometry2d/primitives/Color.h"

namespace ZQ {

template <class I>
DebugSection::Ref<I> DebugSection::Query(IUnknown* pObject, REFIID iid)
{
    void* pInterface = nullptr;
    if (!pObject || FAILED(pObject->QueryInterface(iid, &pInterface)))
        return nullptr;
    // The reference added by QueryInterface passes to the Ref. The cast from void* is valid only
    // if iid is the identifier of I, so the two must be changed together.
    return Ref<I>(static_cast<I*>(pInterface));
}

DebugSection::DebugSection(EObjectType eType)
{
    IQVObjGenerator* pGenerator = theStatePlexim.GetGenerator(nullptr);
    if (!pGenerator)
        return;
    IUnknown* pCreated = nullptr;
    pGenerator->Create(eType, &pCreated);
    // Owns the created object until the constructor ends; by then the queried members hold
    // references of their own.
    const Ref<IUnknown> created(pCreated);
    m_pSection = Query<ISection>(created.get(), IID_ISection);
    m_pPointSet = Query<ISectionPointSet>(m_pSection.get(), IID_ISectionPointSet);
    m_pCount = Query<IArray2>(m_pPointSet.get(), IID_IArray2);
}

DebugSection::~DebugSection() = default;

bool DebugSection::SetPointCount(int nCount)
{
    if (!m_pCount)
        return false;
    m_pCount->SetCount(nCount);
    return true;
}

bool DebugSection::SetPoint(int nRow, double x, double y)
{
    return SetRow(Matrix(m_pPoints, &ISectionPointSet::GetPoints), nRow, {x, y, 0.0});
}

bool DebugSection::SetPointSize(float fSize)
{
    if (!m_pPointSet)
        return false;
    m_pPointSet->put_PointSize(fSize);
    return true;
}

bool DebugSection::SetColor(int nRow, const Color& color)
{
    return SetRow(Matrix(m_pColors, &ISectionPointSet::GetColors), nRow,
                  {color[Color::eRed], color[Color::eGreen], color[Color::eBlue]});
}

bool DebugSection::HasLineStrip()
{
    // Only a found interface is remembered: for a section that is no line strip, the next call
    // asks again.
    if (!m_pLineStrip)
        m_pLineStrip = Query<ISectionLineStrip>(m_pSection.get(), IID_ISectionLineStrip);
    return m_pLineStrip != nullptr;
}

bool DebugSection::InsertIndexes(std::span<const int> indexes)
{
    if (!HasLineStrip())
        return false;
    IArray2* pIndex = nullptr;
    if (FAILED(m_pLineStrip->GetIndex(&pIndex)) || !pIndex)
        return false;
    const Ref<IArray2> index(pIndex);
    // With indexes {2, 0}, point 2 goes to position 0 and point 0 to position 1.
    for (int i = 0; i < static_cast<int>(indexes.size()); ++i) {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_INT;
        value.intVal = indexes[i];
        index->InsertAt(i, &value);
    }
    return true;
}

bool DebugSection::SetMaterialColor(const Color& color)
{
    const Ref<IMaterial> material = Query<IMaterial>(m_pSection.get(), IID_IMaterial);
    if (!material)
        return false;
    for (const int nComponent : {Color::eRed, Color::eGreen, Color::eBlue})
        material->SetColor(nComponent, color[nComponent]);
    return true;
}

bool DebugSection::SetOrigin(double x, double y)
{
    const Ref<IFrame> frame = Query<IFrame>(m_pSection.get(), IID_IFrame);
    if (!frame)
        return false;
    QVPoint origin = {{x, y, 0.0}};
    frame->SetOrigin(&origin);
    return true;
}

IMatrixData* DebugSection::Matrix(Ref<IMatrixData>& matrix, HRESULT (ISectionPointSet::*pGet)(IMatrixData**))
{
    // The reference is to the member itself, so the fetched matrix stays there for later rows.
    // Callers get a borrowed pointer and must not release it.
    if (!matrix && m_pPointSet) {
        IMatrixData* pMatrix = nullptr;
        if (SUCCEEDED((m_pPointSet.get()->*pGet)(&pMatrix)))
            matrix.reset(pMatrix);
    }
    return matrix.get();
}

bool DebugSection::SetRow(IMatrixData* pMatrix, int nRow, const double (&values)[kColumns])
{
    if (!pMatrix)
        return false;
    for (int nColumn = 0; nColumn < kColumns; ++nColumn)
        pMatrix->Set(nRow, nColumn, values[nColumn]);
    return true;
}

CString DebugSection::NameOf(LPCSTR pszFormat, const void* pObject)
{
    CString sName;
    // The address travels as a variadic argument, so the format must hold one conversion of
    // exactly this width.
    sName.Format(pszFormat, reinterpret_cast<std::uintptr_t>(pObject));
    return sName;
}

void DebugSection::Name(ISection* pSection, const CString& sName)
{
    if (!pSection)
        return;
    // The viewer's parameter is not const.
    std::string name(sName.GetString());
    pSection->SetName(name.data());
}

void DebugSection::Dump(ISection* pSection, const void* pObject)
{
    if (!pSection)
        return;
    // Takes over the caller's reference and releases it on return, after the sink has had the
    // section.
    const Ref<ISection> section(pSection);
    if (I3DBugger* pSink = theStatePlexim.GetDbg(nullptr))
        pSink->DumpObject(section.get(), reinterpret_cast<INT_PTR>(pObject), VARIANT_TRUE, VARIANT_FALSE);
}

void DebugSection::DumpNamed(ISection* pSection, LPCSTR pszNameFormat, const void* pObject)
{
    // Naming has to come first, because Dump gives up the reference and the section may be gone
    // afterwards.
    Name(pSection, NameOf(pszNameFormat, pObject));
    Dump(pSection, pObject);
}

}  // namespace ZQ
