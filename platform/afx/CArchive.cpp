/*
 * Moves bytes between a file and one buffer, and on top of that writes and reads counts, strings,
 * classes and object graphs. Storing, values gather in the buffer until it would overflow, and
 * classes and objects get their index from the store map by address. Loading, the buffer holds
 * bytes read ahead, and references are looked up in the load array, whose size stays equal to the
 * map count. Both directions must enter classes and objects in the same order, or stored indexes
 * stop matching. Objects made are listed until the outermost read succeeds, so a failure can
 * delete them.
 */
#include "platform/afx/CArchive.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>

#include "platform/afx/AfxModuleState.h"
#include "platform/win/DebugOutput.h"
#include "platform/win/Utf16.h"

namespace {
// A corrupt length must not claim more memory than the data that actually follows.
constexpr std::size_t kReadStep = 1 << 16;

}  // namespace

// A requested size below 128 is raised to 128, so zero or a negative size still gives a usable
// buffer.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(static_cast<std::size_t>(std::max(nBufSize, 128)))
{
    if (!pFile)
        AfxThrowInvalidArgException();
    m_strFileName = pFile->GetFilePath();
    if (IsStoring())
        m_buffer.reserve(m_nBufSize);
}

CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            // A destructor cannot pass the failure on; callers who need it call Close themselves.
            char text[256];
            e->GetErrorMessage(text, sizeof text);
            OutputDebugString(text);
            e->Delete();
        }
    }
    Abort();
}

void CArchive::Fail(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::CheckStoring() const
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (IsLoading())
        Fail(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
}

UINT CArchive::GetObjectSchema()
{
    const UINT n = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return n;
}

void CArchive::WriteBuffer()
{
    if (m_buffer.empty())
        return;
    // Emptied also when the file refuses the bytes, so that closing later does not write them again; the
    // buffer keeps its room for what follows.
    struct Emptied {
        std::string& buffer;
        ~Emptied() { buffer.clear(); }
    } emptied{m_buffer};
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

// Held bytes go out before a large block is written directly, which keeps the file in call order.
// With a size of 4096 and 4000 bytes held, 200 more make 4200, so the 4000 are written and the 200
// held; a block of 4096 or more is never copied into the buffer.
void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (m_buffer.size() + nMax > m_nBufSize)
        WriteBuffer();
    if (nMax >= m_nBufSize)
        m_pFile->Write(lpBuf, nMax);
    else
        m_buffer.append(static_cast<const char*>(lpBuf), nMax);
}

// Moves the unread rest to the front and reads behind it, so a value may straddle two file reads.
// With 4096 bytes buffered, position 4094 and n = 4, the last 2 bytes move to the start and up to
// 4094 more are read. At the end of the file the buffer is cut to what arrived, which stays
// readable.
bool CArchive::TryFillBuffer(std::size_t n)
{
    std::size_t available = m_buffer.size() - m_nBufPos;
    if (available >= n)
        return true;
    m_buffer.erase(0, m_nBufPos);
    m_nBufPos = 0;
    const std::size_t want = std::max(n, m_nBufSize);
    m_buffer.resize(want);
    while (available < n) {
        const UINT got = m_pFile->Read(m_buffer.data() + available, static_cast<UINT>(want - available));
        if (got == 0)
            break;
        available += got;
    }
    m_buffer.resize(available);
    return available >= n;
}

void CArchive::FillBuffer(std::size_t n)
{
    if (!TryFillBuffer(n))
        Fail(CArchiveException::endOfFile);
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    auto* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        // Only with an empty buffer may the file be read directly; otherwise the bytes read ahead
        // would be skipped.
        if (m_nBufPos == m_buffer.size() && nMax - done >= m_nBufSize)
            return done + m_pFile->Read(out + done, nMax - done);  // large reads bypass the buffer
        if (!TryFillBuffer(1))
            break;
        const std::size_t n = std::min<std::size_t>(nMax - done, m_buffer.size() - m_nBufPos);
        std::memcpy(out + done, m_buffer.data() + m_nBufPos, n);
        m_nBufPos += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

// For 150000 bytes the steps are 65536, 65536 and 18928. Each step must be filled by the file
// before the string grows again, so a false length fails at the first short step.
void CArchive::ReadExactly(std::size_t n, std::string& out)
{
    out.clear();
    while (out.size() < n) {
        const std::size_t step = std::min(n - out.size(), kReadStep);
        const std::size_t old = out.size();
        out.resize(old + step);
        if (Read(out.data() + old, static_cast<UINT>(step)) != step)
            Fail(CArchiveException::endOfFile);
    }
}

CArchive& CArchive::operator>>(bool& b)
{
    // Read through a BYTE because a bool may hold only 0 or 1, while the stream can hold another
    // value; whatever is not 0 becomes true.
    BYTE by = 0;
    ReadValue(by);
    b = by != 0;
    return *this;
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsStoring()) {
        WriteBuffer();
        m_pFile->Flush();
    } else if (m_nBufPos < m_buffer.size()) {
        // The file stands past what the caller has consumed. After 4096 bytes read ahead and 100
        // used, the seek is -3996, which puts the file at the next unread byte.
        const auto unread = static_cast<LONGLONG>(m_buffer.size() - m_nBufPos);
        m_buffer.clear();
        m_nBufPos = 0;
        m_pFile->Seek(-unread, CFile::current);
    }
}

// The pointer is dropped only once Flush has succeeded. The CFile itself is neither closed nor
// deleted here.
void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_buffer.clear();
    m_nBufPos = 0;
    m_pFile = nullptr;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

// An empty line gives an empty string, and null means that the data ended before a single
// character was read. When nMax - 1 characters come before the line feed, the rest of the line is
// left for the next call. With nMax = 1 nothing is read and the result is an empty string.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        AfxThrowInvalidArgException();
    UINT n = 0;
    bool any = false;
    char ch;
    while (n + 1 < nMax && Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n')
            break;
        lpsz[n++] = ch;
    }
    if (n > 0 && lpsz[n - 1] == '\r')
        --n;
    lpsz[n] = '\0';
    return any || nMax == 1 ? lpsz : nullptr;
}

BOOL CArchive::ReadString(CString& rString)
{
    std::string line;
    bool any = false;
    char ch;
    while (Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\n')
            break;
        line += ch;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = CString(line.data(), static_cast<int>(line.size()));
    return any;
}

// The all-ones value of each width announces the next one, so it cannot stand for itself: 0xFFFE
// takes one WORD, while 0xFFFF is written as WORD 0xFFFF and DWORD 0x0000FFFF.
void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw = 0;
    *this >> dw;
    if (dw != 0xFFFFFFFF)
        return dw;
    ULONGLONG qw = 0;
    *this >> qw;
    return static_cast<DWORD_PTR>(qw);
}

// ---- objects and classes ----

void CArchive::CheckCount() const
{
    // Called before an index is handed out. The limit keeps indexes clear of the top bit, which
    // marks a class in the DWORD form.
    if (m_nMapCount >= kMaxMapCount)
        Fail(CArchiveException::badIndex);
}

// Index 5 becomes 0x0005 for an object and 0x8005 for a class; index 0x7FFF becomes 0x7FFF
// followed by 0x00007FFF or 0x80007FFF. The largest short class tag is therefore 0xFFFE, which
// cannot be mistaken for the new-class tag 0xFFFF.
void CArchive::WriteIndex(DWORD nIndex, bool bClass)
{
    if (nIndex < kBigObjectTag) {
        *this << static_cast<WORD>(bClass ? (kClassTag | nIndex) : nIndex);
        return;
    }
    *this << kBigObjectTag << static_cast<DWORD>(bClass ? (kBigClassTag | nIndex) : nIndex);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef)
        AfxThrowInvalidArgException();
    if (pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();  // only serial classes can be archived
    if (const DWORD nIndex = m_storeMap.Find(pClassRef)) {
        WriteIndex(nIndex, true);
        return;
    }
    const std::size_t nameLength = std::strlen(pClassRef->m_lpszClassName);
    if (nameLength > 0xFFFF)
        AfxThrowInvalidArgException();
    *this << kNewClassTag << static_cast<WORD>(pClassRef->m_wSchema) << static_cast<WORD>(nameLength);
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(nameLength));
    // The class takes its index after its record is written, as ReadClass enters it after reading
    // the record.
    CheckCount();
    m_storeMap.Insert(pClassRef, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    // The address identifies the object, so an object must stay alive while the archive is
    // storing: another one at the same address would be written as a reference to it.
    if (const DWORD nIndex = m_storeMap.Find(pOb)) {
        WriteIndex(nIndex, false);
        return;
    }
    // The class comes before the object in the numbering. In a fresh archive the first object gets
    // index 2 and its class 1; a second object of that class writes 0x8001 and gets 3.
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    m_storeMap.Insert(pOb, m_nMapCount++);
    const_cast<CObject*>(pOb)->Serialize(*this);
}

void CArchive::MapObject(const CObject* pOb)
{
    if (!pOb)
        return;
    CheckCount();
    if (IsStoring())
        m_storeMap.Insert(pOb, m_nMapCount++);
    else {
        // The object is not added to m_made, so a failed load forgets the entry but does not
        // delete the object. The storing side must map its counterpart at the same point of the
        // stream.
        m_loadArray.push_back({const_cast<CObject*>(pOb), nullptr});
        ++m_nMapCount;
    }
}

CRuntimeClass* CArchive::LoadClassRecord(UINT& nSchema)
{
    WORD wSchema = 0, nLength = 0;
    *this >> wSchema >> nLength;
    std::string name;
    ReadExactly(nLength, name);
    nSchema = wSchema;
    CRuntimeClass* pClass = CRuntimeClass::FromName(name.c_str());
    // A zero byte inside the stored name would cut it short in the lookup and could match a
    // different class; comparing the lengths rejects such a name.
    if (!pClass || name.size() != std::strlen(name.c_str()))
        Fail(CArchiveException::badClass);
    return pClass;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag = 0;
    *this >> wTag;
    // Short tags are widened to the DWORD form, so one test tells classes from objects: 0x8005
    // becomes 0x80000005 and 0x0005 stays 5. The new-class tag becomes 0x80007FFF, which also has
    // the class bit, so further down it is recognised by wTag instead.
    DWORD obTag = 0;
    if (wTag == kBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);

    if (!(obTag & kBigClassTag)) {  // an object reference
        if (!pObTag)
            Fail(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT nSchema = 0;
    if (wTag == kNewClassTag) {
        pClassRef = LoadClassRecord(nSchema);
        // Two libraries may each have a class of the name (the two generations of a library in one program):
        // the one the caller asks for wins.
        if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
            if (CRuntimeClass* pOther =
                    platform::AfxModuleState::Get().FindClass(pClassRef->m_lpszClassName, pClassRefRequested))
                pClassRef = pOther;
        const UINT current = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
        if (current != nSchema) {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
                Fail(CArchiveException::badSchema);
            // Later references carry only the class index, so the stored schema is kept for them.
            // If the program has schema 3 and the stream 2, each such reference reports 2.
            m_schemaMap[pClassRef] = nSchema;
        } else {
            m_schemaMap.erase(pClassRef);  // a record forgotten by a failed load may have said otherwise
        }
        CheckCount();
        m_loadArray.push_back({nullptr, pClassRef});
        ++m_nMapCount;
    } else {
        const DWORD nClassIndex = obTag & ~kBigClassTag;
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].pClass)
            Fail(CArchiveException::badIndex);
        pClassRef = m_loadArray[nClassIndex].pClass;
        const auto it = m_schemaMap.find(pClassRef);
        nSchema = it != m_schemaMap.end() ? it->second : (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Fail(CArchiveException::badClass);
    if (pSchema)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (!pClassRef) {
        // Entry 0 is neither object nor class, so a null reference passes this test and yields
        // null. A reference back to an object whose Serialize is still running yields that object,
        // only partly loaded.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].pClass)
            Fail(CArchiveException::badIndex);
        CObject* pOb = m_loadArray[obTag].pObject;
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            Fail(CArchiveException::badClass);
        return pOb;
    }

    CheckCount();
    if (m_made.size() == m_made.capacity())  // recording the object cannot fail once it is made
        m_made.reserve(std::max<std::size_t>(16, 2 * m_made.capacity()));
    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        Fail(CArchiveException::badClass);
    // Serialize may read further objects; restoring the value lets the enclosing object still ask
    // for its own schema after them.
    const UINT nSchemaSave = m_nObjectSchema;
    // Guarded as a LoadGuard guards, without asking for the uncaught exceptions twice per object: on failure the
    // object goes with whatever its load made, and their entries are forgotten.
    const LoadMark mark = BeginLoad();
    m_made.push_back(pOb);
    try {
        m_loadArray.push_back({pOb, nullptr});
        ++m_nMapCount;
        m_nObjectSchema = nSchema;
        pOb->Serialize(*this);
    } catch (...) {
        m_nObjectSchema = nSchemaSave;
        EndLoad(true, mark);
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    EndLoad(false, mark);
    return pOb;
}

CArchive::LoadGuard::LoadGuard(CArchive& ar)
    : m_ar(ar), m_mark(ar.BeginLoad()), m_nUncaught(std::uncaught_exceptions())
{
}

// Comparing with the count taken at construction tells a failure inside the guarded scope from an
// exception already under way when the guard was made.
CArchive::LoadGuard::~LoadGuard() { m_ar.EndLoad(std::uncaught_exceptions() > m_nUncaught, m_mark); }

CArchive::LoadMark CArchive::BeginLoad()
{
    ++m_nLoadDepth;
    return {m_made.size(), m_loadArray.size()};
}

// After a nested success the objects stay listed, because an enclosing read may still fail and
// must then delete them too. At depth 0 the list is emptied without deleting, and the caller owns
// them.
void CArchive::EndLoad(bool bFailed, const LoadMark& mark)
{
    --m_nLoadDepth;
    if (bFailed)
        DiscardLoad(mark.nMade, mark.nEntries);
    else if (m_nLoadDepth == 0)
        m_made.clear();
}

void CArchive::DiscardLoad(std::size_t nMade, std::size_t nEntries)
{
    // Forget first, so nothing the archive answers later points at a freed object.
    if (m_loadArray.size() > nEntries) {
        // Array and count shrink together, so the next entry gets the index it would have had.
        // When storing, the array never grows, and the size test leaves the count alone.
        m_loadArray.resize(nEntries);
        m_nMapCount = static_cast<DWORD>(nEntries);
    }
    // Later objects may refer to earlier ones: they go first. What owners claimed goes with them.
    while (m_made.size() > nMade) {
        CObject* pOb = m_made.back();
        m_made.pop_back();
        delete pOb;
    }
}

void CArchive::ClaimObject(const CObject* pOb)
{
    if (!pOb)
        return;
    // An owner claims what it has just read, so it lies at the end.
    const auto it = std::find(m_made.rbegin(), m_made.rend(), pOb);
    // The base of a reverse iterator lies one element further on. In {A, B, C} with B found,
    // it.base() is C and std::next(it).base() is B, the one to erase.
    if (it != m_made.rend())
        m_made.erase(std::next(it).base());
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CString& str)
{
    const auto n = static_cast<ULONGLONG>(str.GetLength());
    // A length of 254 takes one byte, and 255 takes 0xFF and WORD 0x00FF. 65534 already needs the
    // DWORD form, because WORD 0xFFFE is the UTF-16 mark.
    if (n < 0xFF) {
        ar << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF);
        if (n < 0xFFFFFFFF)
            ar << static_cast<DWORD>(n);
        else
            ar << static_cast<DWORD>(0xFFFFFFFF) << n;
    }
    ar.Write(str.GetString(), static_cast<UINT>(n));
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& str)
{
    bool bWide = false;
    ULONGLONG n = 0;
    BYTE b = 0;
    ar >> b;
    if (b < 0xFF) {
        n = b;
    } else {
        WORD w = 0;
        ar >> w;
        // After the mark the length starts over with a new byte. For 0xFF, 0xFFFE, 0x03, n is 3
        // and six bytes of text follow; if the new byte is 0xFF, a new WORD replaces the mark and
        // is handled below like that of a narrow string.
        if (w == 0xFFFE) {
            bWide = true;
            ar >> b;
            if (b < 0xFF)
                n = b;
            else
                ar >> w;
        }
        if (b == 0xFF) {
            if (w < 0xFFFF) {
                n = w;
            } else {
                DWORD dw = 0;
                ar >> dw;
                n = dw;
                if (dw == 0xFFFFFFFF)
                    ar >> n;
            }
        }
    }
    const ULONGLONG bytes = bWide ? n * 2 : n;
    if (n > static_cast<ULONGLONG>(std::numeric_limits<int>::max()) || bytes < n)
        ar.Fail(CArchiveException::genericException);
    std::string data;
    ar.ReadExactly(static_cast<std::size_t>(bytes), data);
    if (bWide) {
        std::u16string units(static_cast<std::size_t>(n), u'\0');
        std::memcpy(units.data(), data.data(), data.size());
        data = platform::Utf8FromUtf16(std::u16string_view(units.data(), units.size()));
    }
    str = CString(data.data(), static_cast<int>(data.size()));
    return ar;
}
