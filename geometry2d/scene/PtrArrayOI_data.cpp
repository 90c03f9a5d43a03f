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
    // Only the lambda waits for the checks. InRange is evaluated while the chain is being built,
    // even when bStored is false, so it has to cope with a set that has no array. Callers pass
    // bStored because m_pArray is protected and out of this function's reach.
    return WrapperCall()
        .Need(data)
        .Check(bStored, E_UNEXPECTED)
        .Check(set.InRange(RecordIndex(index)), DISP_E_BADINDEX)
        .Run([&] { *data = read(RecordIndex(index)); });
}

}  // namespace

HRESULT PtrArrayOI::XQVData::GetRecordCount(int* count)
{
    const PtrArrayOI* pOwner = GetOwner();
    return WrapperCall().Need(count).Object(pOwner->m_pArray).Run([&] {
        *count = static_cast<int>(pOwner->GetRecordCount());
    });
}

HRESULT PtrArrayOI::XQVData::GetFieldCount(int* count)
{
    const PtrArrayOI* pOwner = GetOwner();
    return WrapperCall().Need(count).Object(pOwner->m_pArray).Run([&] { *count = pOwner->GetRecordSize(); });
}

// Refused for every index and field, with the VARIANT left unwritten; the typed getters below do
// the reading.
HRESULT PtrArrayOI::XQVData::GetFieldAt(int, int, VARIANT*) { return kHrNotImplemented; }

HRESULT PtrArrayOI::XQVData::GetDoubleAt(int index, int field, double* data)
{
    const PtrArrayOI* pOwner = GetOwner();
    // The DataSet:: qualification fixes which reader runs: an override in a class derived from
    // PtrArrayOI would be bypassed.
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
    // Cleared ahead of the checks, so that a caller who frees the BSTR after a failed call meets
    // null and not an uninitialised pointer.
    if (text)
        *text = nullptr;
    const PtrArrayOI* pOwner = GetOwner();
    return WrapperCall().Need(text).Object(pOwner->m_pArray).Run([&] {
        CString strText;
        // A zero EError is success; a failure returns before *text is set, which leaves it null.
        if (const EError eError = pOwner->DataSet::GetStringAt(RecordIndex(index), field, strText))
            return ErrorToHRESULT(eError);
        *text = QVString::CStringToBSTR(strText);
        return S_OK;
    });
}

HRESULT PtrArrayOI::XQVData::GetFieldType(int field, EDataType* type)
{
    const PtrArrayOI* pOwner = GetOwner();
    // The cast carries the data set's type code over by number, so the two sets of values have to
    // stay in step.
    return WrapperCall().Need(type).Object(pOwner->m_pArray).Run([&] {
        *type = static_cast<EDataType>(pOwner->DataSet::GetFieldType(field));
    });
}

HRESULT PtrArrayOI::XQVData::GetFieldDescription(int field, BSTR* text)
{
    if (text)
        *text = nullptr;
    const PtrArrayOI* pOwner = GetOwner();
    // The field is checked here because the description comes back as a plain string, with no
    // error code to pass on.
    return WrapperCall()
        .Need(text)
        .Object(pOwner->m_pArray)
        .Check(pOwner->IsField(field), DISP_E_BADINDEX)
        .Run([&] { *text = QVString::CStringToBSTR(pOwner->DataSet::GetFieldDescription(field)); });
}

HRESULT PtrArrayOI::XDataMods::SetFieldAt(int index, int field, VARIANT* data)
{
    return WrapperCall().Need(data).Object(GetOwner()->m_pArray).Run([&] {
        // The VARIANT's type picks the setter and nothing is coerced: VT_I2, VT_R4 or a VT_BYREF
        // combination ends in kHrNotImplemented. The lambda's return type is deduced, so each
        // branch has to yield an HRESULT.
        switch (data->vt) {
        case VT_R8:
            return SetDoubleAt(index, field, data->dblVal);
        case VT_I4:
            return SetLongAt(index, field, data->lVal);
        case VT_INT:
            return SetLongAt(index, field, data->intVal);
        // A value above LONG_MAX wraps: 4294967295 is passed on as -1.
        case VT_UINT:
            return SetLongAt(index, field, static_cast<LONG>(data->uintVal));
        case VT_BSTR: {
            // The converted text lives only to the end of this case. It goes straight to the data
            // set because this interface's SetStringAt takes a non-const LPSTR.
            const CString strText = QVString::BSTRToCString(data->bstrVal);
            return GetOwner()->DataSet::SetStringAt(RecordIndex(index), field, strText.GetString());
        }
        default:
            return kHrNotImplemented;
        }
    });
}

HRESULT PtrArrayOI::XDataMods::SetDoubleAt(int index, int field, double data)
{
    return WrapperCall().Object(GetOwner()->m_pArray).Run([&] {
        // Index -1 reaches the data set as 4294967295, and what the setter returns is the result
        // of the call.
        return GetOwner()->DataSet::SetDoubleAt(RecordIndex(index), field, data);
    });
}

HRESULT PtrArrayOI::XDataMods::SetLongAt(int index, int field, LONG data)
{
    return WrapperCall().Object(GetOwner()->m_pArray).Run([&] {
        return GetOwner()->DataSet::SetLongAt(RecordIndex(index), field, data);
    });
}

HRESULT PtrArrayOI::XDataMods::SetStringAt(int index, int field, LPSTR text)
{
    return WrapperCall().Need(text).Object(GetOwner()->m_pArray).Run([&] {
        return GetOwner()->DataSet::SetStringAt(RecordIndex(index), field, text);
    });
}

}  // namespace ZQ
