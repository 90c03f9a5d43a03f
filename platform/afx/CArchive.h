#pragma once
// A binary stream of values and objects over a file, byte for byte in the original platform's archive format.
//
// Values are little-endian: BYTE, char and bool take one byte (bool as 0 or 1), WORD and short two, LONG,
// int, DWORD, UINT and float four, double, LONGLONG and ULONGLONG eight. Strings carry a length prefix: one
// byte below 0xFF; 0xFF and a WORD below 0xFFFE; 0xFF, 0xFFFF and a DWORD beyond. A prefix of 0xFF 0xFFFE
// marks a UTF-16 string (the length that follows counts its 16-bit units), read into UTF-8.
//
// Objects and classes share one index, counted from 1 in the order they first appear: a null reference is the
// WORD 0; a class seen first is 0xFFFF, its schema WORD (without the versionable bit), the WORD length of its
// name and the name; a class seen before is 0x8000 | its index; an object seen before is its index; an index
// of 0x7FFF or more is written as 0x7FFF and a DWORD (with 0x80000000 for a class). Every object is entered
// before its Serialize runs, so objects may refer to each other in cycles.
//
// Loading fails with CArchiveException*: endOfFile when the data ends early, badIndex for a reference to an
// index not (or not yet) read or of the wrong kind, badClass for an unknown class name or an object of a
// class other than the one asked for, badSchema for a stored schema that a non-versionable class does not
// have.
//
// What a failed load made is freed, each object once. The objects a read makes (the object and whatever its
// Serialize reads in turn) are the archive's until the outermost read ends and hands them to its caller; when a
// read fails, the objects made within it are deleted and forgotten (a later reference to them is a bad index)
// before the exception goes on. Objects read by reference to an earlier one are not the failed read's to free.
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/afx/AddressMap.h"
#include "platform/afx/AfxDefs.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFile.h"

static_assert(std::endian::native == std::endian::little, "archive values are copied as they lie in memory");

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // The archive reads or writes the file from its current position; nBufSize bounds what it holds back.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    // Closes the archive unless it was made with bNoFlushOnDelete.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    // Loading: whether everything read ahead from the file has been consumed.
    BOOL IsBufferEmpty() const { return m_nBufPos == m_buffer.size(); }
    CFile* GetFile() const { return m_pFile; }

    // While an object loads: the schema stored for its class, once; -1 after that.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raw bytes. Read answers fewer bytes than asked only at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Storing: writes out what is held back. Loading: gives back to the file what was read ahead.
    void Flush();
    void Close();
    // Detaches from the file without writing anything held back.
    void Abort();

    // Lines of text: WriteString writes the characters as they are; ReadString reads to a line feed, which
    // it drops together with a CR before it. The buffer form reads at most nMax - 1 characters; null at the end.
    void WriteString(LPCTSTR lpsz);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);

    CArchive& operator<<(BYTE by) { return WriteValue(by); }
    CArchive& operator<<(char ch) { return WriteValue(ch); }
    CArchive& operator<<(bool b) { return WriteValue(static_cast<BYTE>(b ? 1 : 0)); }
    CArchive& operator<<(WORD w) { return WriteValue(w); }
    CArchive& operator<<(short w) { return WriteValue(w); }
    CArchive& operator<<(LONG l) { return WriteValue(l); }
    CArchive& operator<<(DWORD dw) { return WriteValue(dw); }
    CArchive& operator<<(float f) { return WriteValue(f); }
    CArchive& operator<<(double d) { return WriteValue(d); }
    CArchive& operator<<(LONGLONG dwdw) { return WriteValue(dwdw); }
    CArchive& operator<<(ULONGLONG dwdw) { return WriteValue(dwdw); }

    CArchive& operator>>(BYTE& by) { return ReadValue(by); }
    CArchive& operator>>(char& ch) { return ReadValue(ch); }
    CArchive& operator>>(bool& b);
    CArchive& operator>>(WORD& w) { return ReadValue(w); }
    CArchive& operator>>(short& w) { return ReadValue(w); }
    CArchive& operator>>(LONG& l) { return ReadValue(l); }
    CArchive& operator>>(DWORD& dw) { return ReadValue(dw); }
    CArchive& operator>>(float& f) { return ReadValue(f); }
    CArchive& operator>>(double& d) { return ReadValue(d); }
    CArchive& operator>>(LONGLONG& dwdw) { return ReadValue(dwdw); }
    CArchive& operator>>(ULONGLONG& dwdw) { return ReadValue(dwdw); }

    // Object references (null allowed); ReadObject checks the object's class against pClass when given.
    void WriteObject(const CObject* pOb);
    CObject* ReadObject(const CRuntimeClass* pClass);
    // Class references. ReadClass answers the stored schema in *pSchema (else for GetObjectSchema); with
    // pObTag it also accepts an object reference, answers null and puts the reference's index in *pObTag.
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);

private:
    // Where a guarded load began: the objects made and the entries entered by then.
    struct LoadMark {
        std::size_t nMade;
        std::size_t nEntries;
    };

public:
    // Loading: a Serialize that is called directly rather than through ReadObject holds a LoadGuard while it
    // loads, so that a failure frees what its load made, as a failed ReadObject does. Guards nest.
    class LoadGuard {
    public:
        explicit LoadGuard(CArchive& ar);
        ~LoadGuard();
        LoadGuard(const LoadGuard&) = delete;
        LoadGuard& operator=(const LoadGuard&) = delete;

    private:
        CArchive& m_ar;
        LoadMark m_mark;
        int m_nUncaught;
    };
    // Loading: an object that deletes what it read in its own destructor (an owner of its parts) claims each
    // such part once it holds it, so that when a read around it fails, the part goes with its owner and is not
    // freed twice. Only objects that this load made can be claimed; others are left as they are.
    void ClaimObject(const CObject* pOb);

    // Enters an object that the archive does not write or read itself, so that references to it work.
    void MapObject(const CObject* pOb);
    // The classes and objects entered so far (and 1 for the null reference). Reading an object that the archive
    // makes anew raises it; reading null or a reference to an object read before leaves it as it was.
    DWORD GetMapCount() const { return m_nMapCount; }

    // A count: a WORD below 0xFFFF, else 0xFFFF and a DWORD below 0xFFFFFFFF, else that and a ULONGLONG.
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    CString m_strFileName;

private:
    static constexpr WORD kNullTag = 0;
    static constexpr WORD kNewClassTag = 0xFFFF;
    static constexpr WORD kClassTag = 0x8000;
    static constexpr DWORD kBigClassTag = 0x80000000;
    static constexpr WORD kBigObjectTag = 0x7FFF;
    static constexpr DWORD kMaxMapCount = 0x3FFFFFFE;

    struct LoadEntry {
        CObject* pObject;
        CRuntimeClass* pClass;
    };

    template <class T>
    CArchive& WriteValue(T value);
    template <class T>
    CArchive& ReadValue(T& value);

    [[noreturn]] void Fail(int cause) const;
    void CheckStoring() const;
    void CheckLoading() const;
    // Makes n bytes available in the buffer; FillBuffer throws endOfFile where TryFillBuffer answers false.
    bool TryFillBuffer(std::size_t n);
    void FillBuffer(std::size_t n);
    void WriteBuffer();
    // Reads exactly n bytes into out, in bounded steps, so a corrupt length cannot claim memory ahead of data.
    void ReadExactly(std::size_t n, std::string& out);
    void CheckCount() const;
    void WriteIndex(DWORD nIndex, bool bClass);
    CRuntimeClass* LoadClassRecord(UINT& nSchema);
    // Deletes the objects made since nMade (the latest first) and forgets the entries from nEntries on.
    void DiscardLoad(std::size_t nMade, std::size_t nEntries);
    // A guarded load, begun and ended in pairs: a failed one is discarded back to its mark; the outermost one
    // that succeeded hands what it made to the caller.
    LoadMark BeginLoad();
    void EndLoad(bool bFailed, const LoadMark& mark);

    CFile* m_pFile;
    UINT m_nMode;
    std::size_t m_nBufSize;
    std::string m_buffer;  // storing: bytes held back; loading: bytes read ahead
    std::size_t m_nBufPos = 0;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
    DWORD m_nMapCount = 1;
    AddressMap<DWORD> m_storeMap;  // archive indexes count from 1: 0 is none
    std::vector<LoadEntry> m_loadArray{LoadEntry{nullptr, nullptr}};
    std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;
    // Loading: the objects made by the reads under way and not claimed by an owner, in the order they were made.
    std::vector<CObject*> m_made;
    int m_nLoadDepth = 0;

    friend CArchive& operator<<(CArchive& ar, const CString& str);
    friend CArchive& operator>>(CArchive& ar, CString& str);
};

template <class T>
CArchive& CArchive::WriteValue(T value)
{
    Write(&value, sizeof value);
    return *this;
}

template <class T>
CArchive& CArchive::ReadValue(T& value)
{
    // Inline while loading from bytes already read ahead, as nearly every value is read.
    if (!(m_pFile && !IsStoring() && m_buffer.size() - m_nBufPos >= sizeof value)) {
        CheckLoading();
        FillBuffer(sizeof value);
    }
    std::memcpy(&value, m_buffer.data() + m_nBufPos, sizeof value);
    m_nBufPos += sizeof value;
    return *this;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);
