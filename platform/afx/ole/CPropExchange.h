#pragma once
// Property exchange: one DoPropExchange of a control serves loading, saving and resetting; each PX_ call names a
// property, the member and its default, and the exchange in force moves the value in its direction. Loading a
// property the source does not hold gives the member its default, or leaves it as it is where no default is
// given; a reset gives every member its default.
#include "platform/afx/CString.h"
#include "platform/com/IPropertyBag.h"
#include "platform/win/GlobalMemory.h"

class CPropExchange {
public:
    virtual ~CPropExchange() = default;

    BOOL IsLoading() const { return m_bLoading; }
    // The version loaded or saved by ExchangeVersion.
    DWORD GetVersion() const { return m_dwVersion; }

    // Saving writes dwVersionDefault; loading reads the stored version into dwVersionLoaded (dwVersionDefault
    // when none is stored). bConvert: an older stored version is accepted; without it only the default is.
    virtual BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert);
    // pvProp and pvDefault point at a value of the kind vtProp: BOOL for VT_BOOL, LONG for VT_I4, ULONG for
    // VT_UI4, SHORT for VT_I2, CString for VT_BSTR. FALSE when the value could not be moved.
    virtual BOOL ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) = 0;
    // A block of bytes: on save *phBlob's bytes are written as they are; on load *phBlob receives a new block
    // holding the stored bytes (the caller frees it), or stays as it is when the property is missing.
    virtual BOOL ExchangeBlobProp(LPCSTR pszPropName, HGLOBAL* phBlob) = 0;

protected:
    explicit CPropExchange(BOOL bLoading) : m_bLoading(bLoading) {}
    BOOL m_bLoading;
    DWORD m_dwVersion = 0;
};

// Exchange with a container's property bag.
class CPropbagPropExchange : public CPropExchange {
public:
    static constexpr LPCSTR kVersionProperty = "_Version";

    CPropbagPropExchange(IPropertyBag* pPropBag, BOOL bLoading) : CPropExchange(bLoading), m_pPropBag(pPropBag) {}

    BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert) override;
    BOOL ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;
    BOOL ExchangeBlobProp(LPCSTR pszPropName, HGLOBAL* phBlob) override;

private:
    IPropertyBag* m_pPropBag;
};

// The exchange of a reset: every property takes its default.
class CResetPropExchange : public CPropExchange {
public:
    CResetPropExchange() : CPropExchange(TRUE) {}

    BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert) override;
    BOOL ExchangeProp(LPCSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault) override;
    BOOL ExchangeBlobProp(LPCSTR pszPropName, HGLOBAL* phBlob) override;
};

BOOL PX_Bool(CPropExchange* pPX, LPCSTR pszPropName, BOOL& bValue);
BOOL PX_Bool(CPropExchange* pPX, LPCSTR pszPropName, BOOL& bValue, BOOL bDefault);
BOOL PX_Short(CPropExchange* pPX, LPCSTR pszPropName, short& sValue, short sDefault);
BOOL PX_Long(CPropExchange* pPX, LPCSTR pszPropName, LONG& lValue);
BOOL PX_Long(CPropExchange* pPX, LPCSTR pszPropName, LONG& lValue, LONG lDefault);
BOOL PX_ULong(CPropExchange* pPX, LPCSTR pszPropName, ULONG& ulValue, ULONG ulDefault);
BOOL PX_String(CPropExchange* pPX, LPCSTR pszPropName, CString& strValue);
BOOL PX_String(CPropExchange* pPX, LPCSTR pszPropName, CString& strValue, const CString& strDefault);
BOOL PX_Blob(CPropExchange* pPX, LPCSTR pszPropName, HGLOBAL& hBlob);
