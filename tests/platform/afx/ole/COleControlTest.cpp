/*
 * Drives an OLE control the way a container would, through its dispatch, property page, connection
 * point and property bag interfaces, and checks both the answers and the control's own members.
 * Gauge is the control under test. Put and Call pack VARIANTs into DISPPARAMS, Invoke finds the
 * entry in Gauge's dispatch map, and a successful Level put goes on through OnLevelChanged to a
 * connected EventSink. The fixture builds a new Gauge for each test and leaves the dispatch
 * pointer holding its one reference, so the raw pointer is good only as long as that smart pointer
 * is.
 */
#include <gtest/gtest.h>

#include "platform/afx/ole/COleControl.h"
#include "platform/com/CComPtr.h"
#include "platform/com/PropertyBagStore.h"
#include "platform/com/TaskMemory.h"

namespace {

constexpr IID DIID_DGauge = platform::MakeGUID("6A1E0C20-0000-4000-8000-000000000001");
constexpr IID DIID_DGaugeEvents = platform::MakeGUID("6A1E0C20-0000-4000-8000-000000000002");
constexpr DISPID kDispLabel = 1, kDispLevel = 2, kDispEnabled = 3, kDispScale = 4, kDispDescribe = 5;
constexpr DISPID kEventChanged = 7;

// A control with a property of each kind, a method with arguments and an event.
class Gauge : public COleControl {
public:
    Gauge()
    {
        // The first id is the control's own dispatch interface and the second its event interface.
        // Only the second can be found as a connection point, which the event test relies on.
        InitializeIIDs(&DIID_DGauge, &DIID_DGaugeEvents);
        SetInitialSize(300, 250);
    }

    void DoPropExchange(CPropExchange* pPX) override
    {
        // The high word is the major and the low word the minor version: 0x00010002 is 1 * 65536 +
        // 2 = 65538, the _Version value in the saved bag. It comes first, ahead of the extents
        // that the base class exchanges next.
        ExchangeVersion(pPX, 0x00010002);
        COleControl::DoPropExchange(pPX);
        // With no default given, a bag that lacks Label leaves the member as it was, whereas a
        // missing Level is set to 10.
        PX_String(pPX, "Label", m_strLabel);
        PX_Long(pPX, "Level", m_lLevel, 10);
        PX_Bool(pPX, "Enabled", m_bEnabled, TRUE);
    }

    const CLSID* GetPropPageIDs(ULONG& cPages) override
    {
        // The list is static, so the returned pointer stays valid after the call. The host frees
        // what GetPages hands it, so that has to be a separate allocation and not this array.
        cPages = static_cast<ULONG>(std::size(kPages));
        return kPages;
    }
    static constexpr CLSID kPages[] = {platform::MakeGUID("6A1E0C20-0000-4000-8000-0000000000A1"),
                                       platform::MakeGUID("6A1E0C20-0000-4000-8000-0000000000A2")};

    CString m_strLabel;
    LONG m_lLevel = 0;
    BOOL m_bEnabled = FALSE;
    // Counts runs of OnLevelChanged, so a test can tell a put that went through the dispatch map
    // from a refused one or from a direct write to m_lLevel.
    int m_nLevelNotices = 0;

protected:
    DECLARE_DISPATCH_MAP()

private:
    // Runs after the map has stored the new value, so the event carries the new level: a put of 8
    // fires kEventChanged with 8. Code that assigns m_lLevel directly gets no count, no modified
    // flag and no event.
    void OnLevelChanged()
    {
        ++m_nLevelNotices;
        SetModifiedFlag();
        FireEvent(kEventChanged, {MakeLong(m_lLevel)});
    }
    void OnLabelChanged() {}
    void OnEnabledChanged() {}
    // VARIANT_TRUE is -1, so the flag is tested for non-zero and not compared with 1. Level 3,
    // factor 5 and a true flag give 3 * 5 * -1 = -15.
    LONG Scale(LONG lFactor, VARIANT_BOOL bNegate) { return m_lLevel * lFactor * (bNegate ? -1 : 1); }
    CString Describe(LPCSTR pszPrefix) { return CString(pszPrefix) + m_strLabel; }

    static VARIANT MakeLong(LONG l)
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = l;
        return v;
    }
};

// Each entry ties a name and an explicit dispatch id to a member, with the VT type that an
// incoming value is converted to. For the two functions the first VT is the return type and the
// rest are the parameters in declared order, so these lists must match the C++ signatures.
BEGIN_DISPATCH_MAP(Gauge, COleControl)
    DISP_PROPERTY_NOTIFY_ID(Gauge, "Label", kDispLabel, m_strLabel, OnLabelChanged, VT_BSTR)
    DISP_PROPERTY_NOTIFY_ID(Gauge, "Level", kDispLevel, m_lLevel, OnLevelChanged, VT_I4)
    DISP_PROPERTY_NOTIFY_ID(Gauge, "Enabled", kDispEnabled, m_bEnabled, OnEnabledChanged, VT_BOOL)
    DISP_FUNCTION_ID(Gauge, "Scale", kDispScale, Scale, VT_I4, VT_I4, VT_BOOL)
    DISP_FUNCTION_ID(Gauge, "Describe", kDispDescribe, Describe, VT_BSTR, VT_BSTR)
END_DISPATCH_MAP()

VARIANT Long(LONG l)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = l;
    return v;
}

// The VARIANT owns a newly allocated BSTR. Handing it to Put or Call passes that ownership on,
// since both clear what they were given.
VARIANT Text(const char* psz)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = platform::SysAllocStringUtf8(psz);
    return v;
}

// Takes over the value and clears it whether or not the put succeeds, so a caller must not clear
// an allocated one again. A by-reference value can be used afterwards, because VariantClear does
// not free what it points to.
HRESULT Put(IDispatch* pDispatch, DISPID dispid, VARIANT value)
{
    // Automation marks the new value of a property put as a named argument with this reserved id,
    // hence one argument and one name.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    const HRESULT hr = pDispatch->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
    VariantClear(&value);
    return hr;
}

// Arguments in declared order.
HRESULT Call(IDispatch* pDispatch, DISPID dispid, WORD wFlags, std::vector<VARIANT> args, VARIANT* pResult,
             UINT* puArgErr = nullptr)
{
    // DISPPARAMS holds arguments last to first. Scale(5, TRUE) goes out with the flag in rgvarg[0]
    // and 5 in rgvarg[1], which is also how the argument error index counts.
    std::reverse(args.begin(), args.end());
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    const HRESULT hr = pDispatch->Invoke(dispid, IID_NULL, 0, wFlags, &params, pResult, nullptr, puArgErr);
    // The arguments are cleared here, but the result is left to the caller, who must clear it when
    // it holds a string.
    for (VARIANT& v : args)
        VariantClear(&v);
    return hr;
}

// A sink that records the events it receives.
class EventSink final : public IDispatch {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == DIID_DGaugeEvents) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The count is only a number for the tests to read. Release deletes nothing, because the sink
    // lives on the test's stack.
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* pParams, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // A single argument is recorded by its lVal without a look at its type, which fits the
        // VT_I4 that Gauge sends. Another argument count is noted as -1.
        m_events.emplace_back(dispid, pParams->cArgs == 1 ? pParams->rgvarg[0].lVal : -1);
        return S_OK;
    }
    ULONG m_nRefs = 0;
    std::vector<std::pair<DISPID, LONG>> m_events;
};

class COleControlTest : public ::testing::Test {
protected:
    COleControlTest()
    {
        // The dispatch reference has to be taken before the creation reference is dropped, or the
        // control would be left with no reference in between.
        m_spDispatch = m_pGauge->GetIDispatch();
        m_pGauge->InternalRelease();  // the client's reference is the only one left
    }
    Gauge* m_pGauge = new Gauge;
    CComPtr<IDispatch> m_spDispatch;
};

TEST_F(COleControlTest, PropertiesArePutAndGotByDispatchIdWithTheirNotification)
{
    ASSERT_EQ(Put(m_spDispatch, kDispLevel, Text("42")), S_OK);  // converted as VariantChangeType does
    EXPECT_EQ(m_pGauge->m_lLevel, 42);
    EXPECT_EQ(m_pGauge->m_nLevelNotices, 1);
    EXPECT_TRUE(m_pGauge->IsModified());
    ASSERT_EQ(Put(m_spDispatch, kDispLabel, Text("gauge")), S_OK);
    VARIANT result;
    ASSERT_EQ(Call(m_spDispatch, kDispLabel, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(result.bstrVal), "gauge");
    VariantClear(&result);
    // A put to a VT_BOOL property turns a non-zero number into true, so 5 reads back as
    // VARIANT_TRUE and not as 5.
    ASSERT_EQ(Put(m_spDispatch, kDispEnabled, Long(5)), S_OK);
    ASSERT_EQ(Call(m_spDispatch, kDispEnabled, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);
}

TEST_F(COleControlTest, MethodsTakeArgumentsInDeclaredOrder)
{
    m_pGauge->m_lLevel = 3;
    m_pGauge->m_strLabel = "x";
    VARIANT result;
    VARIANT bNegate;
    VariantInit(&bNegate);
    bNegate.vt = VT_BOOL;
    bNegate.boolVal = VARIANT_TRUE;
    ASSERT_EQ(Call(m_spDispatch, kDispScale, DISPATCH_METHOD, {Long(5), bNegate}, &result), S_OK);
    EXPECT_EQ(result.lVal, -15);
    ASSERT_EQ(Call(m_spDispatch, kDispDescribe, DISPATCH_METHOD, {Text("pre-")}, &result), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(result.bstrVal), "pre-x");
    VariantClear(&result);
}

TEST_F(COleControlTest, BadCallsAreRefusedWithTheirCodes)
{
    VARIANT result;
    // Starts at a value no call here would report, so the later check for 1 proves that Invoke
    // wrote the index.
    UINT uArgErr = 99;
    EXPECT_EQ(Call(m_spDispatch, 77, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(m_spDispatch, kDispScale, DISPATCH_METHOD, {Long(1)}, &result), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(m_spDispatch, kDispScale, DISPATCH_METHOD, {Text("abc"), Long(0)}, &result, &uArgErr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(uArgErr, 1u);  // the first declared argument lies last
    // The conversion fails before anything is stored, so the notification must not run either.
    EXPECT_EQ(Put(m_spDispatch, kDispLevel, Text("many")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(m_pGauge->m_nLevelNotices, 0);
    // Call sends no named argument, so this put lacks its DISPID_PROPERTYPUT mark and is refused
    // over the count although it carries one value.
    EXPECT_EQ(Call(m_spDispatch, kDispLevel, DISPATCH_PROPERTYPUT, {Long(1)}, &result), DISP_E_BADPARAMCOUNT);

    // Lower case "scale" still finds Scale. One unknown name fails the whole call, yet the id
    // array is filled in: the known name gets its id and the other DISPID_UNKNOWN.
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"scale"), const_cast<LPOLESTR>(u"Nope")};
    DISPID ids[2];
    EXPECT_EQ(m_spDispatch->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], kDispScale);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

// A host's argument arrays as the counts promise them, or not at all.
TEST_F(COleControlTest, MalformedArgumentsAreRefusedWithoutBeingRead)
{
    m_pGauge->m_bEnabled = FALSE;
    m_pGauge->m_lLevel = 3;
    VARIANT result;
    VariantInit(&result);
    UINT uArgErr = 99;
    DISPID named = DISPID_PROPERTYPUT;
    // The count of 2 is the one Scale expects, so the count check cannot be what refuses this
    // call; the null array has to be noticed.
    DISPPARAMS noArgs{nullptr, nullptr, 2, 0};
    EXPECT_EQ(m_spDispatch->Invoke(kDispScale, IID_NULL, 0, DISPATCH_METHOD, &noArgs, &result, nullptr, &uArgErr),
              E_INVALIDARG);
    DISPPARAMS noPutValue{nullptr, &named, 1, 1};
    EXPECT_EQ(m_spDispatch->Invoke(kDispLevel, IID_NULL, 0, DISPATCH_PROPERTYPUT, &noPutValue, nullptr, nullptr,
                                   nullptr),
              E_INVALIDARG);
    VARIANT value = Long(1);
    // Here the value is present but the name array is null while one name is promised.
    DISPPARAMS noNames{&value, nullptr, 1, 1};
    EXPECT_EQ(m_spDispatch->Invoke(kDispLevel, IID_NULL, 0, DISPATCH_PROPERTYPUT, &noNames, nullptr, nullptr, nullptr),
              E_INVALIDARG);

    // A by-reference argument is read through its pointer, and refused when that points nowhere.
    VARIANT nowhere;
    VariantInit(&nowhere);
    nowhere.vt = VT_BYREF | VT_BOOL;
    nowhere.pboolVal = nullptr;
    EXPECT_EQ(Put(m_spDispatch, kDispEnabled, nowhere), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call(m_spDispatch, kDispScale, DISPATCH_METHOD, {Long(2), nowhere}, &result, &uArgErr),
              DISP_E_TYPEMISMATCH);
    // The flag is Scale's last declared argument and so lies at index 0. The valid Long(2) before
    // it is at index 1.
    EXPECT_EQ(uArgErr, 0u);
    VARIANT_BOOL bTrue = VARIANT_TRUE;
    VARIANT byRef = nowhere;
    byRef.pboolVal = &bTrue;
    EXPECT_EQ(Put(m_spDispatch, kDispEnabled, byRef), S_OK);
    EXPECT_EQ(Call(m_spDispatch, kDispScale, DISPATCH_METHOD, {Long(2), byRef}, &result), S_OK);
    // Level 3 times factor 2, negated through the pointer, gives -6. The level is still 3, so the
    // refused puts above stored nothing.
    EXPECT_EQ(result.lVal, -6);
    EXPECT_TRUE(m_pGauge->m_bEnabled);
    EXPECT_EQ(m_pGauge->m_lLevel, 3);
    EXPECT_EQ(m_pGauge->m_nLevelNotices, 0);
}

TEST_F(COleControlTest, PropertyPagesAreAnsweredFromTheControlsList)
{
    CComPtr<ISpecifyPropertyPages> spPages;
    ASSERT_EQ(m_spDispatch->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(spPages.Receive())),
              S_OK);
    // The count starts at 99 so that the check for 2 shows GetPages filled the structure in.
    CAUUID pages{99, nullptr};
    ASSERT_EQ(spPages->GetPages(&pages), S_OK);
    ASSERT_EQ(pages.cElems, 2u);
    EXPECT_EQ(pages.pElems[0], Gauge::kPages[0]);
    EXPECT_EQ(pages.pElems[1], Gauge::kPages[1]);
    CoTaskMemFree(pages.pElems);  // the host's to free, the sanitizer checks
    EXPECT_EQ(spPages->GetPages(nullptr), E_POINTER);

    // One identity: the part answers the control's IUnknown.
    CComPtr<IUnknown> spFromPages, spFromDispatch;
    spPages->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(spFromPages.Receive()));
    m_spDispatch->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(spFromDispatch.Receive()));
    EXPECT_EQ(spFromPages.p, spFromDispatch.p);

    // A control that lists no pages answers an empty array.
    auto* pBlank = new COleControl;
    CComPtr<IDispatch> spBlank(pBlank->GetIDispatch());
    pBlank->InternalRelease();
    CComPtr<ISpecifyPropertyPages> spBlankPages;
    ASSERT_EQ(spBlank->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(spBlankPages.Receive())),
              S_OK);
    // Both fields start as junk, with a non-null pointer, so the checks below fail if GetPages
    // leaves either one untouched for an empty list.
    pages = {99, reinterpret_cast<GUID*>(&pages)};
    ASSERT_EQ(spBlankPages->GetPages(&pages), S_OK);
    EXPECT_EQ(pages.cElems, 0u);
    EXPECT_EQ(pages.pElems, nullptr);
}

TEST_F(COleControlTest, EventsReachConnectedSinksUntilUnadvised)
{
    CComPtr<IConnectionPointContainer> spContainer;
    ASSERT_EQ(m_spDispatch->QueryInterface(IID_IConnectionPointContainer,
                                           reinterpret_cast<void**>(spContainer.Receive())),
              S_OK);
    CComPtr<IConnectionPoint> spPoint;
    EXPECT_EQ(spContainer->FindConnectionPoint(DIID_DGauge, spPoint.Receive()), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(spContainer->FindConnectionPoint(DIID_DGaugeEvents, spPoint.Receive()), S_OK);
    EventSink sink;
    DWORD dwCookie = 0;
    ASSERT_EQ(spPoint->Advise(&sink, &dwCookie), S_OK);
    // Advise takes exactly one reference and Unadvise gives it back. The sink is a local declared
    // after spPoint and is destroyed first, so it must be disconnected before the test ends.
    EXPECT_EQ(sink.m_nRefs, 1u);
    Put(m_spDispatch, kDispLevel, Long(8));
    EXPECT_EQ(sink.m_events, (std::vector<std::pair<DISPID, LONG>>{{kEventChanged, 8}}));
    ASSERT_EQ(spPoint->Unadvise(dwCookie), S_OK);
    // A cookie is spent once used, so the second Unadvise finds no connection and leaves the
    // sink's count alone.
    EXPECT_EQ(spPoint->Unadvise(dwCookie), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(sink.m_nRefs, 0u);
    Put(m_spDispatch, kDispLevel, Long(9));
    EXPECT_EQ(sink.m_events.size(), 1u);
}

TEST_F(COleControlTest, PropertyBagKeepsFrameworkThenControlPropertiesAndLoadsDefaultsForMissingOnes)
{
    CComPtr<IPersistPropertyBag> spPersist;
    ASSERT_EQ(m_spDispatch->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(spPersist.Receive())),
              S_OK);
    m_pGauge->m_strLabel = "L";
    m_pGauge->m_lLevel = 4;
    m_pGauge->SetModifiedFlag();
    platform::PropertyBagStore bag;
    // The first TRUE asks for the modified flag to be cleared after saving, the second for all
    // properties to be written, even those equal to their defaults.
    ASSERT_EQ(spPersist->Save(&bag, TRUE, TRUE), S_OK);
    EXPECT_FALSE(m_pGauge->IsModified());
    // The extents are in hundredths of a millimetre: at 96 pixels per inch, 300 * 2540 / 96 =
    // 7937.5 is kept as 7937, and 250 gives 6614. Enabled is 0 because its default of TRUE applies
    // on loading only, and nothing has been loaded yet.
    EXPECT_EQ(bag.ToText(), "; zq property bag 1\n"
                            "\"_Version\"=ui4:65538\n"
                            "\"_ExtentX\"=i4:7937\n"
                            "\"_ExtentY\"=i4:6614\n"
                            "\"Label\"=bstr:\"L\"\n"
                            "\"Level\"=i4:4\n"
                            "\"Enabled\"=bool:0\n");

    bag.Remove("Level");
    bag.Remove("Label");
    m_pGauge->m_strLabel = "kept";
    m_pGauge->m_lLevel = 99;
    ASSERT_EQ(spPersist->Load(&bag, nullptr), S_OK);
    EXPECT_EQ(m_pGauge->m_strLabel, "kept");  // no default: left as it was
    EXPECT_EQ(m_pGauge->m_lLevel, 10);        // the default
    // The stored extents were cut to whole units, so loading has to round back to pixels: 7937 *
    // 96 / 2540 is about 299.98 and must come out as 300.
    int cx = 0, cy = 0;
    m_pGauge->GetControlSize(&cx, &cy);
    EXPECT_EQ(cx, 300);
    EXPECT_EQ(cy, 250);
    EXPECT_EQ(spPersist->Load(nullptr, nullptr), E_POINTER);
}

}  // namespace
