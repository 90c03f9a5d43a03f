// The record interfaces of PtrArrayOI: IData reads records field by field, IDataMods writes them.
#include "generation/Generation.h"

#include "geometry2d/base/ComWrapper.h"
#include "geometry2d/scene/PtrArrayOI.h"
#include "siblings/wqcore32/QVString.h"

namespace ZQ {

namespace {

// A record index of the interfaces as the data set's unsigned index (a negative one is out of range).
unsigned RecordIndex(int nIndex) { return nIndex < 0 ? ~0u : static_cast<unsigned>(nIndex); }

// A number of a record as IData answers it: the data set's own read (its undefined value for a field of another
// kind) once the out pointer, the storage (bStored) and the record are there.
template <class T, class Read>
HRESULT ReadRecordNumber(const DataSet& set, bool bStored, int index, T* data, Read read)
{
    if (!data)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!bStored)
        return E_UNEXPECTED;
    if (!set.InRange(RecordIndex(index)))
        return DISP_E_BADINDEX;
    *data = read(RecordIndex(index));
    return S_OK;
}

}  // namespace

HRESULT PtrArrayOI::XQVData::GetRecordCount(int* count)
{
    if (!count)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!GetOwner()->m_pArray)
        return E_UNEXPECTED;
    *count = static_cast<int>(GetOwner()->GetRecordCount());
    return S_OK;
}

HRESULT PtrArrayOI::XQVData::GetFieldCount(int* count)
{
    if (!count)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!GetOwner()->m_pArray)
        return E_UNEXPECTED;
    *count = GetOwner()->GetRecordSize();
    return S_OK;
}

HRESULT PtrArrayOI::XQVData::GetFieldAt(int, int, VARIANT*) { return kHrNotImplemented; }

HRESULT PtrArrayOI::XQVData::GetDoubleAt(int index, int field, double* data)
{
    const PtrArrayOI* pOwner = GetOwner();
    return ReadRecordNumber(*pOwner, pOwner->m_pArray != nullptr, index, data,
                            [&](unsigned n) { return pOwner->DataSet::GetDoubleAt(n, field); });
}

HRESULT PtrArrayOI::XQVData::GetLongAt(int index, int field, LONG* data)
{
    const PtrArrayOI* pOwner = GetOwner();
    return ReadRecordNumber(*pOwner, pOwner->m_pArray != nullptr, index, data,
                            [&](unsigned n) { return pOwner->DataSet::GetLongAt(n, field); });
}

HRESULT PtrArrayOI::XQVData::GetStringAt(int index, int field, BSTR* text)
{
    if (!text)
        return DISP_E_PARAMNOTOPTIONAL;
    *text = nullptr;
    const PtrArrayOI* pOwner = GetOwner();
    if (!pOwner->m_pArray)
        return E_UNEXPECTED;
    return ComGuard([&]() -> HRESULT {
        CString strText;
        if (const EError eError = pOwner->DataSet::GetStringAt(RecordIndex(index), field, strText))
            return ErrorToHRESULT(eError);
        *text = QVString::CStringToBSTR(strText);
        return S_OK;
    });
}

HRESULT PtrArrayOI::XQVData::GetFieldType(int field, EDataType* type)
{
    if (!type)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!GetOwner()->m_pArray)
        return E_UNEXPECTED;
    *type = static_cast<EDataType>(GetOwner()->DataSet::GetFieldType(field));
    return S_OK;
}

HRESULT PtrArrayOI::XQVData::GetFieldDescription(int field, BSTR* text)
{
    if (!text)
        return DISP_E_PARAMNOTOPTIONAL;
    *text = nullptr;
    const PtrArrayOI* pOwner = GetOwner();
    if (!pOwner->m_pArray)
        return E_UNEXPECTED;
    if (!pOwner->IsField(field))
        return DISP_E_BADINDEX;
    return ComGuard([&]() -> HRESULT {
        *text = QVString::CStringToBSTR(pOwner->DataSet::GetFieldDescription(field));
        return S_OK;
    });
}

HRESULT PtrArrayOI::XDataMods::SetFieldAt(int index, int field, VARIANT* data)
{
    if (!data)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!GetOwner()->m_pArray)
        return E_UNEXPECTED;
    switch (data->vt) {
    case VT_R8:
        return SetDoubleAt(index, field, data->dblVal);
    case VT_I4:
        return SetLongAt(index, field, data->lVal);
    case VT_INT:
        return SetLongAt(index, field, data->intVal);
    case VT_UINT:
        return SetLongAt(index, field, static_cast<LONG>(data->uintVal));
    case VT_BSTR:
        return ComGuard([&]() -> HRESULT {
            const CString strText = QVString::BSTRToCString(data->bstrVal);
            return GetOwner()->DataSet::SetStringAt(RecordIndex(index), field, strText.GetString());
        });
    default:
        return kHrNotImplemented;
    }
}

HRESULT PtrArrayOI::XDataMods::SetDoubleAt(int index, int field, double data)
{
    if (!GetOwner()->m_pArray)
        return E_UNEXPECTED;
    return GetOwner()->DataSet::SetDoubleAt(RecordIndex(index), field, data);
}

HRESULT PtrArrayOI::XDataMods::SetLongAt(int index, int field, LONG data)
{
    if (!GetOwner()->m_pArray)
        return E_UNEXPECTED;
    return GetOwner()->DataSet::SetLongAt(RecordIndex(index), field, data);
}

HRESULT PtrArrayOI::XDataMods::SetStringAt(int index, int field, LPSTR text)
{
    if (!text)
        return DISP_E_PARAMNOTOPTIONAL;
    if (!GetOwner()->m_pArray)
        return E_UNEXPECTED;
    return GetOwner()->DataSet::SetStringAt(RecordIndex(index), field, text);
}

}  // namespace ZQ
