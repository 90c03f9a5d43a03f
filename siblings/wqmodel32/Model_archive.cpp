// The legacy generation's model file: the magic and version, then the archive stream of the model. Outside
// input: a stream that ends early, names other classes, refers back to objects it already gave or holds
// anything after the model is refused, and what its load made goes with the failure.
#include "generation/Generation.h"

#include "siblings/wqmodel32/Model.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "geometry2d/module/Plexim.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CException.h"
#include "platform/afx/CFile.h"
#include "platform/afx/CMemFile.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/HostPath.h"

#if !ZQ_LEGACY
#error "the archive model file is the legacy generation's"
#endif

namespace ZQ {

IMPLEMENT_SERIAL(ModelEntity, RefObj, 1)

namespace {
constexpr int kLoadBufferSize = 256 * 1024;

struct StripDeleter {
    void operator()(MLineStrip* p) const
    {
        p->ClearAll();
        delete p;
    }
};

// The next object of the stream, which must be one the stream makes here (not a reference to one given before).
template <class T>
T* ReadNewObject(CArchive& ar)
{
    const DWORD nBefore = ar.GetMapCount();
    CObject* pObject = ar.ReadObject(RUNTIME_CLASS(T));
    if (!pObject)
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (ar.GetMapCount() == nBefore)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return static_cast<T*>(pObject);
}

}  // namespace

void ModelEntity::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_strType << static_cast<BYTE>(m_bVisible ? 1 : 0);
        ar.WriteCount(m_aPoints.size());
        for (std::size_t i = 0; i < m_aPoints.size(); i += kReadBlock) {
            const std::size_t k = std::min<std::size_t>(kReadBlock, m_aPoints.size() - i);
            ar.Write(&m_aPoints[i], static_cast<UINT>(k * sizeof(ModelPoint)));
        }
        ar << static_cast<BYTE>(m_pProfile ? 1 : 0);
        if (m_pProfile)
            m_pProfile->Serialize(ar);
        return;
    }

    CString name;
    CString type;
    BYTE nVisible = 0;
    ar >> name >> type >> nVisible;
    if (nVisible > 1)
        AfxThrowArchiveException(CArchiveException::badIndex);
    const DWORD_PTR n = ar.ReadCount();
    std::vector<ModelPoint> points;
    for (DWORD_PTR i = 0; i < n; i += kReadBlock) {
        const std::size_t k = static_cast<std::size_t>(std::min<DWORD_PTR>(kReadBlock, n - i));
        const std::size_t nOld = points.size();
        points.resize(nOld + k);
        const UINT nBytes = static_cast<UINT>(k * sizeof(ModelPoint));
        if (ar.Read(&points[nOld], nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    BYTE nProfile = 0;
    ar >> nProfile;
    if (nProfile > 1)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::unique_ptr<MLineStrip, StripDeleter> profile;
    if (nProfile) {
        profile.reset(new MLineStrip);
        profile->Serialize(ar);
        // The strip frees its points and elements now: a failed read around this entity (an entity may stand
        // inside another object's read) must not free them again. They were made points first, then elements,
        // so claiming them the other way round finds each at the end of the archive's list.
        std::vector<const CObject*> parts;
        for (POSITION pos = profile->GetConnectors().GetHeadPosition(); pos;)
            parts.push_back(profile->GetConnectors().GetNext(pos));
        for (POSITION pos = profile->GetHeadPosition(); pos;)
            parts.push_back(profile->GetNext(pos));
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            ar.ClaimObject(*it);
    }
    m_strName = name;
    m_strType = type;
    m_bVisible = nVisible != 0;
    m_aPoints = std::move(points);
    SetProfile(profile.release());
}

void Model::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_entities.size());
        for (const auto& entity : m_entities)
            ar.WriteObject(entity.p);
        ar.WriteCount(m_viewPoints.size());
        for (const ViewPoint& vp : m_viewPoints) {
            ar << vp.strName;
            for (double d : vp.eye)
                ar << d;
            for (double d : vp.target)
                ar << d;
        }
        return;
    }

    std::string strPlace;
    LoadArchive(ar, strPlace);
}

void Model::LoadArchive(CArchive& ar, std::string& strPlace)
{
    const auto place = [&strPlace](const char* pszWhat, DWORD_PTR i, DWORD_PTR n) {
        strPlace = std::string(pszWhat) + " " + std::to_string(i + 1) + " of " + std::to_string(n);
    };
    // Each entity is the model's as soon as it is read; a failure later frees it with the model being loaded.
    strPlace = "the entity count";
    const DWORD_PTR nEntities = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nEntities; ++i) {
        place("entity", i, nEntities);
        m_entities.emplace_back(ReadNewObject<ModelEntity>(ar));
    }
    strPlace = "the view-point count";
    const DWORD_PTR nViewPoints = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nViewPoints; ++i) {
        place("view point", i, nViewPoints);
        ViewPoint vp;
        ar >> vp.strName;
        for (double& d : vp.eye)
            ar >> d;
        for (double& d : vp.target)
            ar >> d;
        m_viewPoints.push_back(vp);
    }
}

bool Model::LoadFile(LPCSTR pszPath, Model& loaded, std::string& strWhy)
{
    // The stream names the 2D library's legacy classes, which the archive finds once the library has joined.
    InitPleximDll();
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        strWhy = "the file cannot be opened";
        return false;
    }
    std::string strPlace = "the file's mark and version";
    try {
        if (file.GetLength() == 0) {
            strWhy = "the file is empty";
            return false;
        }
        // Models run to megabytes: a wide read-ahead makes a read from the file rare against the work on its bytes.
        CArchive ar(&file, CArchive::load, kLoadBufferSize);
        DWORD nMagic = 0;
        WORD nVersion = 0;
        ar >> nMagic >> nVersion;
        if (nMagic != kArchiveMagic) {
            strWhy = "the file does not begin with the mark of a model file";
            return false;
        }
        if (nVersion != kArchiveVersion) {
            strWhy = "the file is of version " + std::to_string(nVersion) + ": the version this program reads is " +
                     std::to_string(kArchiveVersion);
            return false;
        }
        loaded.LoadArchive(ar, strPlace);
        ar.Flush();  // gives back what was read ahead, so that the file's position is the stream's end
        const ULONGLONG nEnd = file.GetPosition();
        const ULONGLONG nLength = file.GetLength();
        if (nEnd != nLength) {
            strWhy = std::to_string(nLength - nEnd) + " bytes follow the model, from byte " + std::to_string(nEnd);
            return false;
        }
        return true;
    } catch (CArchiveException* e) {
        strWhy = (e->m_cause == CArchiveException::endOfFile ? "the file ends early, in " : "the file is damaged, in ") +
                 strPlace;
        e->Delete();
    } catch (CException* e) {
        strWhy = "the file cannot be read, in " + strPlace;
        e->Delete();
    }
    return false;
}

bool Model::SaveFile(LPCSTR pszPath, std::string& strWhy)
{
    CMemFile memory(64 * 1024);
    try {
        CArchive ar(&memory, CArchive::store);
        ar << kArchiveMagic << kArchiveVersion;
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        strWhy = "the model could not be put into the archive";
        return false;
    }
    const std::size_t nLength = static_cast<std::size_t>(memory.GetLength());
    std::unique_ptr<BYTE, decltype(&std::free)> data(memory.Detach(), &std::free);
    const std::string_view bytes(reinterpret_cast<const char*>(data.get()), nLength);
    if (const int nError = platform::ReplaceFileAtomically(platform::ToHostPath(pszPath), bytes)) {
        strWhy = "cannot write: " + std::generic_category().message(nError);
        return false;
    }
    return true;
}

}  // namespace ZQ
