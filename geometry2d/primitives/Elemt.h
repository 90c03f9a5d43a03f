#pragma once
// The base of every 2D element: modification time, primary and selected flags, an initialised flag for derived
// geometry, a data word free for its owners, the virtual undo protocol that derived classes fill in, class
// change, and the element's share of XML persistence.
#include "generation/Generation.h"

#include <cstdint>
#include <string>

#include "siblings/wqcore32/ModifiableBasic.h"
#include "siblings/wqcore32/WQObject.h"

namespace ZQ {

class PCExBase;

// What GetElemType answers.
enum EElemType : int {
    eElemTypeElement = 1,
    eElemTypePoint = 2,
    eElemTypeLine = 3,
    eElemTypeArc = 4,
};

class AFX_EXT_CLASS Elemt : public WQObject, public ModifiableBasic {
    DECLARE_SERIAL(Elemt)
public:
    enum EBool : int {
        eBoolPrimary = 0,
        eBoolSelected = 1,
#if ZQ_LEGACY
        // Any other number names the modified flag.
        eBoolModified = 2,
#endif
    };

    // Archive schema of the library's persistent classes: versionable, number 19.
    static constexpr UINT kSchema = VERSIONABLE_SCHEMA | 19;
    static constexpr const char* kName = "Base element";
    // XML names of the element part.
    static constexpr const char* kXmlElement = "El";
    static constexpr const char* kXmlData = "Dt";
    static constexpr const char* kXmlSelected = "Sl";

    Elemt() = default;
    Elemt(const Elemt&) = default;
    Elemt& operator=(const Elemt&) = default;
    // A selected element tells theRefManager that it goes.
    ~Elemt() override;

    // A new object of pTarget carrying pElement's data, or null when pTarget cannot make an element; the
    // caller owns it. pElement is left as it is.
    static Elemt* ChangeClass(Elemt* pElement, CRuntimeClass* pTarget);
    Elemt* Upgrade(CRuntimeClass* pTarget);
    Elemt* Upgrade(Elemt* pModel);
    // Deletes the element unless its memory does not look like an element's.
    void DeleteObject();

    // The data word: bits, a float in its low 32 bits, or a pointer.
    uintptr_t GetData() const { return m_nData; }
    void SetData(uintptr_t nData) { m_nData = nData; }
    float GetDataFloat() const;
    void SetDataFloat(float fData);
    // Bits 0 .. 31 of the data word; other bit numbers read false and write nothing.
    bool GetFlag(int nBit) const;
    void SetFlag(int nBit, bool bValue);
    // True when the bit changed.
    bool SetFlagEx(int nBit, bool bValue);

    // Boolean attributes by number; an unknown number reads false and writes nothing.
    bool IsOn(EBool eBool) const;
    void SetBool(EBool eBool, bool bValue);
    bool IsPrimary() const { return m_bPrimary; }
    void SetPrimary(bool bPrimary) { m_bPrimary = bPrimary; }
    bool IsSelected() const { return m_bSelected; }
    // Clears the flag without notifying anybody.
    void ClearSelected() { m_bSelected = false; }
    // True when the flag changed.
    bool SetSelected(bool bSelected);
    // Takes over the other element's data word and selected flag (null: nothing).
    void CopyElemt(Elemt* pOther);

    bool IsConnector() const { return false; }
    bool IsElement() const { return true; }
    // Whether the byte behind a flag holds 0 or 1.
    static bool IsValidVar(const bool& bFlag);
    void UpdateState() {}

    // The element part "El": the data word "Dt" and the selected flag "Sl". A value the file holds that is no
    // value of its kind is left as it was; the context counts it (PCExBase::GetBadValueCount) for the owner.
    void PersistXML(PCExBase& context);

    virtual bool IsSameGeometry(Elemt* pOther);
    virtual bool IsValidMemoryObject();
    virtual int GetStackSize();
    virtual bool IsValid();
    virtual bool PopDifferent();
    virtual std::string GetName();
    virtual int GetStackCount() const;
    // Undo of the states saved before an edit that started at the time t.
    virtual void DiscardModified(DWORD t);
    virtual void PopModified(DWORD t);
    virtual void Push();
    virtual void Pop();
    virtual bool Discard();
    virtual void PushPrimary();
    virtual void ResetStack();
    virtual Elemt* Create();
    virtual void CopyObject(Elemt* pOther);
    virtual void CopyTo(Elemt* pOther);
    virtual bool Copy(const Elemt* pOther);
    virtual bool Init();
    virtual int GetElemType() const;
#if ZQ_LEGACY
    // From and into the current generation's element: primary flag, selected flag and data word.
    explicit Elemt(const ZqElemt& current);
    virtual void CopyTo(ZqElemt* pCurrent);
    // The bytes an archive's class record of the class takes beyond its name's (its name's length plus 8); of
    // an object, that of its class, 2 for none.
    static WORD GetStorageClassSize(const CRuntimeClass* pClass);
    static WORD GetStorageClassSize(const CObject* pObject);
    WORD GetStorageClassSize() const { return GetStorageClassSize(static_cast<const CObject*>(this)); }

    // The modified flag protocol. The flag marks a change since its owner last cleared it; within one operation
    // it also marks ends already handled (MLine::ModifyBy). Clearing a set flag drops the state saved for the
    // change, when there is one.
    using ModifiableBasic::IsModified;
    virtual void SetModifiedFlag(bool bModified);
    void ClearModifiedFlag() { m_bModified = false; }
    // Discard when modified; the flag is cleared.
    virtual void DiscardModified();
    // PopDifferent when modified; the flag is cleared when bClear says so.
    virtual void PopModified(bool bClear);
    void PopModified() { PopModified(true); }
#endif

protected:
    bool m_bInitialised = false;
    bool m_bPrimary = false;
    bool m_bSelected = false;
    uintptr_t m_nData = 0;
};

}  // namespace ZQ
