/*
 * Checks type libraries from their binary image up to the COM interfaces that describe them, and
 * then the ways to get hold of one: from a file, a module's resource, a registration or the cache.
 * Most tests start from SampleLibrary, which Build turns into an image and opens again, so the
 * writer and reader are passed through before an interface answers. MinimalLibrary and
 * kMinimalImage state one small library twice, as data and as bytes, which checks the writer
 * against something it did not produce. The damage cases then change that image at fixed offsets.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/com/CComPtr.h"
#include "platform/com/ITypeLib.h"
#include "platform/com/TypeLibCache.h"
#include "platform/com/TypeLibImage.h"
#include "platform/com/TypeLibObject.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/win/Module.h"
#include "platform/win/Registry.h"
#include "platform/win/Resource.h"
#include "platform/win/Utf16.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {

using platform::TypeLibData;
using platform::TypeLibElem;

constexpr GUID kLibId = platform::MakeGUID("5A0E0000-0000-4000-8000-000000000001");
constexpr GUID kColourId = platform::MakeGUID("5A0E0000-0000-4000-8000-000000000010");
constexpr GUID kPairId = platform::MakeGUID("5A0E0000-0000-4000-8000-000000000011");
constexpr GUID kShapeId = platform::MakeGUID("5A0E0000-0000-4000-8000-000000000012");
constexpr GUID kSquareId = platform::MakeGUID("5A0E0000-0000-4000-8000-000000000013");
constexpr GUID kDShapeId = platform::MakeGUID("5A0E0000-0000-4000-8000-000000000014");
constexpr GUID kShapeClassId = platform::MakeGUID("5A0E0000-0000-4000-8000-000000000015");
// These are positions in SampleLibrary's types, and they serve as type indexes, as references
// between types and as expected HREFTYPE values. A change of order here must be made there too.
enum : UINT { kColour, kPair, kShape, kSquare, kDShape, kShapeClass };

// Describes the type of a parameter, result or variable. The pointer count is put on top of the
// base type: VT_R8 with 1 is a pointer to double. nRef goes with VT_USERDEFINED and must stay
// kNoTypeRef for the plain kinds, as the reader refuses either mismatch.
TypeLibElem Elem(VARTYPE vt, BYTE nPointers = 0, UINT nRef = platform::kNoTypeRef, const char* name = "",
                 USHORT flags = PARAMFLAG_NONE)
{
    return TypeLibElem{name, vt, VT_EMPTY, nPointers, nRef, flags};
}

// Library kLibId 1.3 for locale 1033, a control library, without types.
TypeLibData LibraryHeader(const char* pszName)
{
    TypeLibData library;
    library.guid = kLibId;
    library.lcid = 1033;
    library.wMajorVerNum = 1;
    library.wMinorVerNum = 3;
    library.wLibFlags = LIBFLAG_FCONTROL;
    library.sName = pszName;
    return library;
}

// A library with one type of each kind: an enumeration, a record that refers to it, an interface and one
// derived from it, a dispinterface with a method and a property, and a co-class that lists both.
TypeLibData SampleLibrary()
{
    TypeLibData library = LibraryHeader("ShapeLib");
    library.sHelp = "Shapes";
    library.sHelpFile = "Shapes.chm";
    library.types.resize(6);
    // The last number of a variable depends on its kind. For a constant it is the value, here 1
    // and -2, the negative one showing that the sign survives; for a record's field it is the
    // offset.
    library.types[kColour] = {TKIND_ENUM, "EColour", "", kColourId, 0, 4, 4, {},
                              {{"eRed", "", 0x40000000, VAR_CONST, Elem(VT_I4), 1},
                               {"eBlue", "", 0x40000001, VAR_CONST, Elem(VT_I4), -2}}, {}};
    // The second field starts at offset 4, after the four bytes of the first, which gives the
    // record its size of 8. Its type is the enumeration, by reference.
    library.types[kPair] = {TKIND_RECORD, "Pair", "", kPairId, 0, 8, 4, {},
                            {{"first", "", 0x40000000, VAR_PERINSTANCE, Elem(VT_I4), 0},
                             {"colour", "", 0x40000001, VAR_PERINSTANCE, Elem(VT_USERDEFINED, 0, kColour), 4}}, {}};
    // Paint takes the enumeration by value and a pointer to IShape itself, so the library holds a
    // reference from a type to itself. The empty last list means that no base within the library
    // is named.
    library.types[kShape] = {TKIND_INTERFACE, "IShape", "A shape", kShapeId, TYPEFLAG_FOLEAUTOMATION, 8, 8,
                             {{"Area", "The area", 0x60010000, INVOKE_FUNC, FUNC_PUREVIRTUAL, Elem(VT_HRESULT),
                               {Elem(VT_R8, 1, platform::kNoTypeRef, "area", PARAMFLAG_FOUT | PARAMFLAG_FRETVAL)}},
                              {"Paint", "", 0x60010001, INVOKE_FUNC, FUNC_PUREVIRTUAL, Elem(VT_HRESULT),
                               {Elem(VT_USERDEFINED, 0, kColour, "colour", PARAMFLAG_FIN),
                                Elem(VT_USERDEFINED, 1, kShape, "other", PARAMFLAG_FIN)}}},
                             {}, {}};
    // A base is given as the single implemented type, by its position.
    library.types[kSquare] = {TKIND_INTERFACE, "ISquare", "", kSquareId, 0, 8, 8,
                              {{"Side", "", 0x60020000, INVOKE_PROPERTYGET, FUNC_PUREVIRTUAL, Elem(VT_HRESULT),
                                {Elem(VT_R8, 1, platform::kNoTypeRef, "side", PARAMFLAG_FOUT | PARAMFLAG_FRETVAL)}}},
                              {}, {{kShape, 0}}};
    // The method is a function and the property a variable, each with its dispatch id, 3 and 1.
    // Neither id equals the member's position, which is 0 in both lists, so mixing up the two
    // would show.
    library.types[kDShape] = {TKIND_DISPATCH, "_DShape", "", kDShapeId, TYPEFLAG_FDISPATCHABLE, 8, 8,
                              {{"Draw", "", 3, INVOKE_FUNC, FUNC_DISPATCH, Elem(VT_BOOL),
                                {Elem(VT_BSTR, 0, platform::kNoTypeRef, "where", PARAMFLAG_FIN)}}},
                              {{"Name", "", 1, VAR_DISPATCH, Elem(VT_BSTR), 0}}, {}};
    // Both interfaces are marked as default, but the second is also a source, one whose events the
    // class raises. Its flags are read back by position below.
    library.types[kShapeClass] = {TKIND_COCLASS, "Shape", "", kShapeClassId, TYPEFLAG_FCANCREATE, 8, 8, {}, {},
                                  {{kSquare, IMPLTYPEFLAG_FDEFAULT},
                                   {kDShape, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}}};
    return library;
}

// Goes through the written image instead of handing over the data directly, so a fault in writing
// or reading shows up in these tests as well. An ASSERT cannot be used in a function that returns
// a value; after a failure the caller gets a null pointer.
CComPtr<ITypeLib> Build(TypeLibData library = SampleLibrary())
{
    CComPtr<ITypeLib> spLib;
    EXPECT_EQ(platform::CreateTypeLibFromImage(platform::WriteTypeLibImage(library), spLib.Receive()), S_OK);
    return spLib;
}

// Only borrows the library; the returned pointer holds a reference of its own.
CComPtr<ITypeInfo> TypeAt(ITypeLib* pLib, UINT index)
{
    CComPtr<ITypeInfo> spInfo;
    EXPECT_EQ(pLib->GetTypeInfo(index, spInfo.Receive()), S_OK);
    return spInfo;
}

// Takes ownership: the string is copied and then freed, so each BSTR may be passed here once and
// not used again.
std::string Text(BSTR bstr)
{
    std::string text = platform::Utf8FromBSTR(bstr);
    SysFreeString(bstr);
    return text;
}

// The smallest image, written down from the format: library {5A0E0000-...-01} 1.3, locale 1033, control flag,
// named "L", holding one enumeration "E" {e = 7}.
const std::vector<BYTE> kMinimalImage = {
    'Z', 'Q', 'T', 'L', 0x01, 0x00,                                            // magic, format 1
    0x00, 0x00, 0x0E, 0x5A, 0x00, 0x00, 0x00, 0x40,                            // library identifier
    0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
    0x09, 0x04, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x02, 0x00,                // locale, 1.3, flags
    0x01, 0x00, 0x00, 0x00, 'L', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // name, help, help file
    0x01, 0x00, 0x00, 0x00,                                                    // one type
    0x00, 0x01, 0x00, 0x00, 0x00, 'E', 0x00, 0x00, 0x00, 0x00,                 // enumeration "E", no help
    0x00, 0x00, 0x0E, 0x5A, 0x00, 0x00, 0x00, 0x40,                            // its identifier
    0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10,
    0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00,                            // flags, size 4, alignment 4
    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,                            // no functions, one variable
    0x01, 0x00, 0x00, 0x00, 'e', 0x00, 0x00, 0x00, 0x00,                       // "e", no help
    0x00, 0x00, 0x00, 0x40, 0x02,                                              // member id, VAR_CONST
    0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00,                      // type: no name, VT_I4
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,                                        // no reference, no flags
    0x07, 0x00, 0x00, 0x00,                                                    // value 7
    0x00, 0x00, 0x00, 0x00,                                                    // no implemented types
};
// Where kMinimalImage holds what the damage cases change.
constexpr std::size_t kVersionAt = 4;
// Offsets count the bytes above: 4 for the magic, 2 for the format, 16 for the identifier and 10
// for locale, version and flags make 32. The name takes 4 + 1 and the two empty texts 4 each,
// which puts the type count at 45. A change to kMinimalImage moves these constants.
constexpr std::size_t kTypeCountAt = 45;
constexpr std::size_t kKindAt = 49;
constexpr std::size_t kTypeNameAt = 54;
constexpr std::size_t kVarKindAt = 104;
// From here the element holds its kind in two bytes, two more bytes, the pointer count in one and
// the reference in four. So the pointer count is at 113 and the reference at 114.
constexpr std::size_t kVtAt = 109;
constexpr std::size_t kRefAt = 114;

TypeLibData MinimalLibrary()
{
    TypeLibData library = LibraryHeader("L");
    library.types.push_back(
        {TKIND_ENUM, "E", "", kColourId, 0, 4, 4, {}, {{"e", "", 0x40000000, VAR_CONST, Elem(VT_I4), 7}}, {}});
    return library;
}

TEST(TypeLibImage, WritesTheFormatByteForByteAndReadsItBack)
{
    // Checks each direction against the bytes written by hand. A round trip alone would miss an
    // error that writer and reader share.
    EXPECT_EQ(platform::WriteTypeLibImage(MinimalLibrary()), kMinimalImage);
    const TypeLibData read = platform::ReadTypeLibImage(kMinimalImage);
    EXPECT_EQ(read.guid, kLibId);
    EXPECT_EQ(read.sName, "L");
    ASSERT_EQ(read.types.size(), 1u);
    ASSERT_EQ(read.types[0].vars.size(), 1u);
    EXPECT_EQ(read.types[0].vars[0].sName, "e");
    EXPECT_EQ(read.types[0].vars[0].nValue, 7);
    // The sample library, with every kind of type and element, reads back to the same bytes.
    const std::vector<BYTE> sample = platform::WriteTypeLibImage(SampleLibrary());
    EXPECT_EQ(platform::WriteTypeLibImage(platform::ReadTypeLibImage(sample)), sample);
}

// One way to spoil kMinimalImage and the error it must give.
struct DamageCase {
    const char* what;
    std::size_t at;
    std::vector<BYTE> bytes;  // written over the image at `at`; empty: the image is cut at `at`
    HRESULT hr;
};

TEST(TypeLibImage, RefusesADamagedImageWithTheStatedError)
{
    // Each row spoils one thing in a valid image. For the reference past the types, nine bytes
    // from the kind onward set the reference to 1, while the only type is number 0. A user type
    // without its reference changes just the kind and leaves the four 0xFF bytes that mean no
    // reference.
    const DamageCase cases[] = {
        {"empty", 0, {}, TYPE_E_INVDATAREAD},
        {"another magic", 0, {'M', 'Z'}, TYPE_E_INVDATAREAD},
        {"a later format", kVersionAt, {0x02, 0x00}, TYPE_E_UNSUPFORMAT},
        {"an earlier format", kVersionAt, {0x00, 0x00}, TYPE_E_INVDATAREAD},
        {"more types than bytes", kTypeCountAt, {0xFF, 0xFF, 0xFF, 0xFF}, TYPE_E_INVDATAREAD},
        {"an unknown type kind", kKindAt, {0x09}, TYPE_E_INVDATAREAD},
        {"a name that is not UTF-8", kTypeNameAt, {0xC3}, TYPE_E_INVDATAREAD},
        {"a name with a zero", kTypeNameAt, {0x00}, TYPE_E_INVDATAREAD},
        {"an unknown variable kind", kVarKindAt, {0x07}, TYPE_E_INVDATAREAD},
        {"a pointer kind with nothing to point to", kVtAt, {VT_PTR, 0x00}, TYPE_E_INVDATAREAD},
        {"a reference past the types", kVtAt, {VT_USERDEFINED, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
         TYPE_E_INVDATAREAD},
        {"a reference on a plain kind", kRefAt, {0x00, 0x00, 0x00, 0x00}, TYPE_E_INVDATAREAD},
        {"a user type without its reference", kVtAt, {VT_USERDEFINED, 0x00}, TYPE_E_INVDATAREAD},
        {"more pointers than a type has", kVtAt + 4, {9}, TYPE_E_INVDATAREAD},
    };
    for (const DamageCase& c : cases) {
        std::vector<BYTE> image = kMinimalImage;
        if (c.bytes.empty())
            image.resize(c.at);
        else
            std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(c.at));
        // Not null and never followed: it shows that a refused image sets the output to null
        // instead of leaving it as it was.
        ITypeLib* pLib = reinterpret_cast<ITypeLib*>(0x1);
        EXPECT_EQ(platform::CreateTypeLibFromImage(image, &pLib), c.hr) << c.what;
        EXPECT_EQ(pLib, nullptr) << c.what;
    }
    // The reader is called directly here, so its exception is seen itself; the cases above see the
    // HRESULT that CreateTypeLibFromImage makes of it.
    std::vector<BYTE> longer = kMinimalImage;
    longer.push_back(0);
    EXPECT_THROW(platform::ReadTypeLibImage(longer), platform::TypeLibImageError) << "bytes after the last type";
}

TEST(TypeLibImage, RefusesEveryTruncationOfAWholeImage)
{
    const std::vector<BYTE> image = platform::WriteTypeLibImage(SampleLibrary());
    // Runs over the lengths from 0 to one byte short of the whole. The first length that is
    // wrongly accepted ends the test and is printed.
    for (std::size_t n = 0; n < image.size(); ++n) {
        CComPtr<ITypeLib> spLib;
        ASSERT_EQ(platform::CreateTypeLibFromImage({image.data(), n}, spLib.Receive()), TYPE_E_INVDATAREAD) << n;
        EXPECT_FALSE(spLib);
    }
}

TEST(TypeLib, AnswersItsAttributesTypesAndDocumentation)
{
    CComPtr<ITypeLib> spLib = Build();
    ASSERT_TRUE(spLib);
    EXPECT_EQ(spLib->GetTypeInfoCount(), 6u);
    TLIBATTR* pAttr = nullptr;
    ASSERT_EQ(spLib->GetLibAttr(&pAttr), S_OK);
    EXPECT_EQ(pAttr->guid, kLibId);
    EXPECT_EQ(pAttr->lcid, 1033u);
    EXPECT_EQ(pAttr->wMajorVerNum, 1);
    EXPECT_EQ(pAttr->wMinorVerNum, 3);
    EXPECT_EQ(pAttr->wLibFlags, LIBFLAG_FCONTROL);
    // The attributes belong to the library's interface and go back through it, so they are read
    // before this call and not after it.
    spLib->ReleaseTLibAttr(pAttr);

    // Starts as a value that is no real kind, so an output left unwritten cannot pass for an
    // answer.
    TYPEKIND kind = TKIND_MAX;
    ASSERT_EQ(spLib->GetTypeInfoType(kDShape, &kind), S_OK);
    EXPECT_EQ(kind, TKIND_DISPATCH);
    CComPtr<ITypeInfo> spByGuid;
    ASSERT_EQ(spLib->GetTypeInfoOfGuid(kSquareId, spByGuid.Receive()), S_OK);
    // Compares addresses: asking by identifier and asking by index must give the same object, not
    // two equal ones.
    EXPECT_EQ(spByGuid.p, TypeAt(spLib, kSquare).p);

    BSTR name = nullptr;
    BSTR help = nullptr;
    BSTR file = nullptr;
    // Index -1 means the library itself, and 0 and up its types. Outputs the caller does not want
    // may be null, as the help context is here.
    ASSERT_EQ(spLib->GetDocumentation(-1, &name, &help, nullptr, &file), S_OK);
    EXPECT_EQ(Text(name), "ShapeLib");
    EXPECT_EQ(Text(help), "Shapes");
    EXPECT_EQ(Text(file), "Shapes.chm");
    ASSERT_EQ(spLib->GetDocumentation(kShape, &name, &help, nullptr, nullptr), S_OK);
    EXPECT_EQ(Text(name), "IShape");
    EXPECT_EQ(Text(help), "A shape");
}

TEST(TypeLib, RefusesBadIndexesUnknownIdentifiersAndNullPointers)
{
    CComPtr<ITypeLib> spLib = Build();
    ITypeInfo* pInfo = reinterpret_cast<ITypeInfo*>(0x1);
    // Six types have the indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(spLib->GetTypeInfo(6, &pInfo), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(pInfo, nullptr);
    EXPECT_EQ(spLib->GetTypeInfo(0, nullptr), E_INVALIDARG);
    pInfo = reinterpret_cast<ITypeInfo*>(0x1);
    // The library's own identifier is a valid GUID but names no type in it.
    EXPECT_EQ(spLib->GetTypeInfoOfGuid(kLibId, &pInfo), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(pInfo, nullptr);
    EXPECT_EQ(spLib->GetTypeInfoOfGuid(kShapeId, nullptr), E_INVALIDARG);
    TYPEKIND kind;
    EXPECT_EQ(spLib->GetTypeInfoType(6, &kind), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(spLib->GetDocumentation(6, nullptr, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(spLib->GetDocumentation(-2, nullptr, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(spLib->GetLibAttr(nullptr), E_INVALIDARG);

    CComPtr<ITypeInfo> spShape = TypeAt(spLib, kShape);
    FUNCDESC* pFunc = reinterpret_cast<FUNCDESC*>(0x1);
    // IShape has the functions 0 and 1 and no variables, so 2 is just past the end here, and for
    // variables even 0 is.
    EXPECT_EQ(spShape->GetFuncDesc(2, &pFunc), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(pFunc, nullptr);
    VARDESC* pVar = nullptr;
    EXPECT_EQ(spShape->GetVarDesc(0, &pVar), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(spShape->GetTypeAttr(nullptr), E_INVALIDARG);
    HREFTYPE ref = 0;
    EXPECT_EQ(spShape->GetRefTypeOfImplType(0, &ref), TYPE_E_ELEMENTNOTFOUND) << "IShape derives from IUnknown";
    CComPtr<ITypeInfo> spNone;
    EXPECT_EQ(spShape->GetRefTypeInfo(6, spNone.Receive()), TYPE_E_ELEMENTNOTFOUND);
    std::array<BSTR, 4> names{};
    // Set to 9 so that the 0 expected after the failed call must have been written by it.
    UINT nNames = 9;
    EXPECT_EQ(spShape->GetNames(0x12345, names.data(), 4, &nNames), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(nNames, 0u);
    EXPECT_EQ(spShape->GetNames(0x60010000, nullptr, 4, &nNames), E_INVALIDARG);
    EXPECT_EQ(spShape->GetDocumentation(0x12345, nullptr, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
}

TEST(TypeInfo, DescribesFunctionsParametersAndTheTypesTheyReferTo)
{
    CComPtr<ITypeLib> spLib = Build();
    CComPtr<ITypeInfo> spShape = TypeAt(spLib, kShape);
    TYPEATTR* pAttr = nullptr;
    ASSERT_EQ(spShape->GetTypeAttr(&pAttr), S_OK);
    EXPECT_EQ(pAttr->guid, kShapeId);
    EXPECT_EQ(pAttr->typekind, TKIND_INTERFACE);
    EXPECT_EQ(pAttr->cFuncs, 2);
    EXPECT_EQ(pAttr->cVars, 0);
    EXPECT_EQ(pAttr->wTypeFlags, TYPEFLAG_FOLEAUTOMATION);
    EXPECT_EQ(pAttr->wMajorVerNum, 1);
    spShape->ReleaseTypeAttr(pAttr);

    FUNCDESC* pPaint = nullptr;
    ASSERT_EQ(spShape->GetFuncDesc(1, &pPaint), S_OK);
    EXPECT_EQ(pPaint->memid, 0x60010001);
    EXPECT_EQ(pPaint->funckind, FUNC_PUREVIRTUAL);
    EXPECT_EQ(pPaint->elemdescFunc.tdesc.vt, VT_HRESULT);
    ASSERT_EQ(pPaint->cParams, 2);
    // This reference and the one to the second parameter point into the description, so they may
    // be used only until ReleaseFuncDesc below.
    const ELEMDESC& colour = pPaint->lprgelemdescParam[0];
    EXPECT_EQ(colour.tdesc.vt, VT_USERDEFINED);
    EXPECT_EQ(colour.paramdesc.wParamFlags, PARAMFLAG_FIN);
    const TYPEDESC& other = pPaint->lprgelemdescParam[1].tdesc;
    // One level of pointer appears as a VT_PTR description that leads to the type pointed to. The
    // reference to IShape sits in that inner description, not in the outer one.
    ASSERT_EQ(other.vt, VT_PTR);
    ASSERT_EQ(other.lptdesc->vt, VT_USERDEFINED);
    CComPtr<ITypeInfo> spOther;
    ASSERT_EQ(spShape->GetRefTypeInfo(other.lptdesc->hreftype, spOther.Receive()), S_OK);
    EXPECT_EQ(spOther.p, spShape.p) << "IShape* names IShape";
    CComPtr<ITypeInfo> spColour;
    ASSERT_EQ(spShape->GetRefTypeInfo(colour.tdesc.hreftype, spColour.Receive()), S_OK);
    EXPECT_EQ(spColour.p, TypeAt(spLib, kColour).p);
    spShape->ReleaseFuncDesc(pPaint);

    std::array<BSTR, 3> names{};
    UINT nNames = 0;
    // The first name is the member's own and the parameters follow in order, so a function with
    // two parameters fills three slots. The caller frees each string, which Text does.
    ASSERT_EQ(spShape->GetNames(0x60010001, names.data(), 3, &nNames), S_OK);
    ASSERT_EQ(nNames, 3u);
    EXPECT_EQ(Text(names[0]), "Paint");
    EXPECT_EQ(Text(names[1]), "colour");
    EXPECT_EQ(Text(names[2]), "other");
    // With room for one name only the first slot is written. The other two still hold strings
    // freed above and must not be read.
    ASSERT_EQ(spShape->GetNames(0x60010001, names.data(), 1, &nNames), S_OK);
    EXPECT_EQ(nNames, 1u) << "no more names than asked for";
    EXPECT_EQ(Text(names[0]), "Paint");

    // Names to ids: the member in any case, then its parameters' positions.
    std::u16string paint = u"PAINT", otherName = u"other", unknown = u"nothing";
    // LPOLESTR points to text that is not const, which is why the names are kept in strings of
    // their own instead of literals.
    LPOLESTR asked[] = {paint.data(), otherName.data(), unknown.data()};
    MEMBERID ids[3] = {};
    // The first name selects the member and the later ones its parameters, counted from 0: colour
    // is 0 and other is 1.
    EXPECT_EQ(spShape->GetIDsOfNames(asked, 2, ids), S_OK);
    EXPECT_EQ(ids[0], 0x60010001);
    EXPECT_EQ(ids[1], 1);
    // One unknown name makes the whole call fail, and its own slot is set to MEMBERID_NIL to tell
    // the caller which it was.
    EXPECT_EQ(spShape->GetIDsOfNames(asked, 3, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[2], MEMBERID_NIL);
    EXPECT_EQ(spShape->GetIDsOfNames(asked + 2, 1, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], MEMBERID_NIL);

    BSTR help = nullptr;
    ASSERT_EQ(spShape->GetDocumentation(0x60010000, nullptr, &help, nullptr, nullptr), S_OK);
    EXPECT_EQ(Text(help), "The area");
}

TEST(TypeInfo, DescribesVariablesBasesAndCoClassInterfaces)
{
    CComPtr<ITypeLib> spLib = Build();
    VARDESC* pVar = nullptr;
    CComPtr<ITypeInfo> spColour = TypeAt(spLib, kColour);
    // A constant carries its value through lpvarValue, a record's field its offset in oInst. The
    // two share the same storage, so varkind must be checked before either is read.
    ASSERT_EQ(spColour->GetVarDesc(1, &pVar), S_OK);
    EXPECT_EQ(pVar->varkind, VAR_CONST);
    EXPECT_EQ(pVar->lpvarValue->vt, VT_I4);
    EXPECT_EQ(pVar->lpvarValue->lVal, -2);
    CComPtr<ITypeInfo> spPair = TypeAt(spLib, kPair);
    ASSERT_EQ(spPair->GetVarDesc(1, &pVar), S_OK);
    EXPECT_EQ(pVar->varkind, VAR_PERINSTANCE);
    EXPECT_EQ(pVar->oInst, 4u);
    EXPECT_EQ(pVar->elemdescVar.tdesc.vt, VT_USERDEFINED);

    CComPtr<ITypeInfo> spDShape = TypeAt(spLib, kDShape);
    ASSERT_EQ(spDShape->GetVarDesc(0, &pVar), S_OK);
    EXPECT_EQ(pVar->varkind, VAR_DISPATCH);
    EXPECT_EQ(pVar->memid, 1);
    EXPECT_EQ(pVar->elemdescVar.tdesc.vt, VT_BSTR);
    // Lower case, while the library says Name: lookup ignores case for properties as it does for
    // methods.
    std::u16string name = u"name";
    LPOLESTR asked[] = {name.data()};
    MEMBERID id = 0;
    EXPECT_EQ(spDShape->GetIDsOfNames(asked, 1, &id), S_OK);
    EXPECT_EQ(id, 1) << "a property's dispatch id";

    HREFTYPE ref = 0;
    CComPtr<ITypeInfo> spSquare = TypeAt(spLib, kSquare);
    ASSERT_EQ(spSquare->GetRefTypeOfImplType(0, &ref), S_OK);
    EXPECT_EQ(ref, static_cast<HREFTYPE>(kShape)) << "the base";

    CComPtr<ITypeInfo> spClass = TypeAt(spLib, kShapeClass);
    INT flags = 0;
    ASSERT_EQ(spClass->GetImplTypeFlags(1, &flags), S_OK);
    EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    // From a position to the interface takes two steps: the position gives a reference, and the
    // same type info turns the reference into an object. Here that is the event interface, the
    // very object the library hands out by index.
    ASSERT_EQ(spClass->GetRefTypeOfImplType(1, &ref), S_OK);
    CComPtr<ITypeInfo> spEvents;
    ASSERT_EQ(spClass->GetRefTypeInfo(ref, spEvents.Receive()), S_OK);
    EXPECT_EQ(spEvents.p, spDShape.p);
    EXPECT_EQ(spClass->GetImplTypeFlags(2, &flags), TYPE_E_ELEMENTNOTFOUND);
}

// An image may give a member the id MEMBERID_NIL: the name lookup still finds it by its own name.
TEST(TypeInfo, FindsAMemberWhoseIdIsNilByItsName)
{
    TypeLibData library = LibraryHeader("L");
    library.types.push_back(
        {TKIND_RECORD, "R", "", kPairId, 0, 4, 4, {}, {{"x", "", MEMBERID_NIL, VAR_PERINSTANCE, Elem(VT_I4), 0}}, {}});
    library.types.push_back({TKIND_INTERFACE, "I", "", kShapeId, 0, 8, 8,
                             {{"F", "", MEMBERID_NIL, INVOKE_FUNC, FUNC_PUREVIRTUAL, Elem(VT_HRESULT), {}}}, {}, {}});
    CComPtr<ITypeLib> spLib = Build(library);
    // Type 0 has the member as a variable and type 1 as a function, so both kinds of member are
    // looked up.
    for (const UINT index : {0u, 1u}) {
        CComPtr<ITypeInfo> spInfo = TypeAt(spLib, index);
        BSTR bstrName = nullptr;
        UINT cNames = 0;
        ASSERT_EQ(spInfo->GetNames(MEMBERID_NIL, &bstrName, 1, &cNames), S_OK);
        std::u16string name = platform::Utf16FromUtf8(Text(bstrName));
        LPOLESTR asked[] = {name.data()};
        MEMBERID id = 0;
        // MEMBERID_NIL is also what an unknown name leaves in its slot, so only the S_OK tells
        // that the member was found.
        EXPECT_EQ(spInfo->GetIDsOfNames(asked, 1, &id), S_OK) << index;
        EXPECT_EQ(id, MEMBERID_NIL) << index;
    }
}

TEST(TypeInfo, KeepsItsLibraryAlive)
{
    CComPtr<ITypeInfo> spSquare;
    {
        // The only pointer to the library goes at the end of this block. What follows works only
        // if the type info holds the library itself.
        CComPtr<ITypeLib> spLib = Build();
        spSquare = TypeAt(spLib, kSquare);
    }
    CComPtr<ITypeLib> spLib;
    UINT index = 0;
    ASSERT_EQ(spSquare->GetContainingTypeLib(spLib.Receive(), &index), S_OK);
    EXPECT_EQ(index, static_cast<UINT>(kSquare));
    EXPECT_EQ(spLib->GetTypeInfoCount(), 6u);
    BSTR name = nullptr;
    // For a type info, MEMBERID_NIL asks for the documentation of the type and not of a member.
    ASSERT_EQ(spSquare->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Text(name), "ISquare");
}

// The program's own resources: the sample library as TYPELIB 1, a damaged copy as TYPELIB 2.
const std::vector<BYTE> kSampleImage = platform::WriteTypeLibImage(SampleLibrary());
// Forty bytes end inside the library's name: its eight characters begin at byte 36, after 32 bytes
// of header and 4 of length, so only four of them are left.
const std::vector<BYTE> kDamagedImage(kSampleImage.begin(), kSampleImage.begin() + 40);
// The entries keep plain pointers into the two vectors above, which must therefore be defined
// first and never change. Objects at this level are initialized from top to bottom within a file.
const platform::ResourceEntry kResources[] = {
    {kTypeLibResourceType, MAKEINTRESOURCE(1), kSampleImage.data(), static_cast<DWORD>(kSampleImage.size())},
    {kTypeLibResourceType, MAKEINTRESOURCE(2), kDamagedImage.data(), static_cast<DWORD>(kDamagedImage.size())},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

std::string ProgramFile()
{
    // A null module means the running program. The buffer starts as zeros, so a path shorter than
    // it is always terminated.
    std::array<char, 4096> path{};
    ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    return path.data();
}

TEST(LoadTypeLib, ReadsAnImageFileOrAModulesTypeLibResource)
{
    wintest::TempFolder folder;
    // Built from a pair of iterators because the image is full of zero bytes, at which a C string
    // would end.
    folder.Write("shapes.tlb", std::string(kSampleImage.begin(), kSampleImage.end()));
    CComPtr<ITypeLib> spLib;
    ASSERT_EQ(LoadTypeLibA(folder.System("shapes.tlb").c_str(), spLib.Receive()), S_OK);
    EXPECT_EQ(spLib->GetTypeInfoCount(), 6u);
    // The pointer still holds the library loaded above. Receive gives that up first, so the null
    // below shows that the failed call filled in nothing.
    ASSERT_EQ(LoadTypeLib(u"C:\\no\\such\\file.tlb", spLib.Receive()), TYPE_E_CANTLOADLIBRARY);
    EXPECT_FALSE(spLib);
    folder.Write("cut.tlb", std::string(kDamagedImage.begin(), kDamagedImage.end()));
    EXPECT_EQ(LoadTypeLibA(folder.System("cut.tlb").c_str(), spLib.Receive()), TYPE_E_INVDATAREAD);
    EXPECT_EQ(LoadTypeLibA(nullptr, spLib.Receive()), E_INVALIDARG);
    EXPECT_EQ(LoadTypeLibA(folder.System("shapes.tlb").c_str(), nullptr), E_INVALIDARG);

    // A module: resource 1 unless the path names another after a backslash.
    const std::string program = ProgramFile();
    ASSERT_EQ(LoadTypeLibA(program.c_str(), spLib.Receive()), S_OK);
    EXPECT_EQ(spLib->GetTypeInfoCount(), 6u);
    // Resource 2 exists but is cut short, so the image reader refuses it. Resource 3 does not
    // exist, so there is nothing to read and the answer is that the library cannot be loaded.
    EXPECT_EQ(LoadTypeLibA((program + "\\2").c_str(), spLib.Receive()), TYPE_E_INVDATAREAD);
    EXPECT_EQ(LoadTypeLibA((program + "\\3").c_str(), spLib.Receive()), TYPE_E_CANTLOADLIBRARY);
}

class LoadRegTypeLibTest : public ::testing::Test {
protected:
    LoadRegTypeLibTest() { m_folder.Write("shapes.tlb", std::string(kSampleImage.begin(), kSampleImage.end())); }

    // Must be declared before m_registry, whose initializer asks it for a path; members are set up
    // in this order and destroyed in the reverse one.
    wintest::TempFolder m_folder;
    wintest::ScopedEnv m_registry{"ZQ_REGISTRY_ROOT", m_folder.Host("registry").c_str()};
};

TEST_F(LoadRegTypeLibTest, FindsTheRegisteredVersionForTheLocale)
{
    CComPtr<ITypeLib> spLib;
    // Asked before anything is registered, so the successes below come from the registration this
    // test makes.
    EXPECT_EQ(LoadRegTypeLib(kLibId, 1, 3, 1033, spLib.Receive()), TYPE_E_LIBNOTREGISTERED);
    ASSERT_EQ(RegisterTypeLibEntries(kLibId, 1, 3, "ShapeLib", m_folder.System("shapes.tlb").c_str(), nullptr), S_OK);
    struct VersionCase {
        WORD wMajor;
        WORD wMinor;
        LCID lcid;
        HRESULT hr;
    };
    // The major version must match exactly, while the minor one is a minimum: the registered 1.3
    // serves a request for 1.0 but not one for 1.4 or 2.0.
    const VersionCase cases[] = {
        {1, 3, 1033, S_OK},  // the neutral registration serves every locale
        {1, 0, 0, S_OK},     // an older minor version is served by a newer one
        {1, 4, 1033, TYPE_E_LIBNOTREGISTERED},
        {2, 0, 1033, TYPE_E_LIBNOTREGISTERED},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(LoadRegTypeLib(kLibId, c.wMajor, c.wMinor, c.lcid, spLib.Receive()), c.hr)
            << c.wMajor << "." << c.wMinor;
        EXPECT_EQ(static_cast<bool>(spLib), c.hr == S_OK);
    }
    EXPECT_EQ(LoadRegTypeLib(kLibId, 1, 3, 1033, nullptr), E_INVALIDARG);
    // The locale is 0, that of the neutral registration which also served 1033. Once it is gone,
    // the request that worked before fails again.
    ASSERT_EQ(UnRegisterTypeLib(kLibId, 1, 3, 0, SYS_WIN64), S_OK);
    EXPECT_EQ(LoadRegTypeLib(kLibId, 1, 3, 1033, spLib.Receive()), TYPE_E_LIBNOTREGISTERED);
}

TEST_F(LoadRegTypeLibTest, RefusesARegistrationThatNamesAnotherLibrarysFile)
{
    constexpr GUID kOtherId = platform::MakeGUID("5A0E0000-0000-4000-8000-0000000000FF");
    // The file exists and is a good library, but the identifier inside it is kLibId. The entry
    // alone is not believed: the loaded library must be the one asked for.
    ASSERT_EQ(RegisterTypeLibEntries(kOtherId, 1, 0, "Other", m_folder.System("shapes.tlb").c_str(), nullptr), S_OK);
    CComPtr<ITypeLib> spLib;
    EXPECT_EQ(LoadRegTypeLib(kOtherId, 1, 0, 0, spLib.Receive()), TYPE_E_LIBNOTREGISTERED);
    EXPECT_FALSE(spLib);
}

TEST(TypeLibCache, LoadsOncePerLocaleAndKeepsOnlyItsOwnLibrary)
{
    platform::TypeLibCache cache(kLibId);
    int nLoads = 0;
    // Stands in for the real loading and counts how often the cache asks for it.
    const auto load = [&](LCID, ITypeLib** pptlib) {
        ++nLoads;
        return platform::CreateTypeLibFromImage(kSampleImage, pptlib);
    };
    CComPtr<ITypeInfo> spInfo;
    ASSERT_EQ(cache.GetTypeInfoOfGuid(0, kDShapeId, load, spInfo.Receive()), S_OK);
    // Another type for the same locale comes from the library already loaded, so the count stays
    // at 1.
    ASSERT_EQ(cache.GetTypeInfoOfGuid(0, kShapeId, load, spInfo.Receive()), S_OK);
    EXPECT_EQ(nLoads, 1);
    EXPECT_EQ(cache.GetTypeInfoOfGuid(0, kLibId, load, spInfo.Receive()), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_FALSE(spInfo);
    ASSERT_EQ(cache.GetTypeInfoOfGuid(1033, kShapeId, load, spInfo.Receive()), S_OK);
    // The second load is the one for 1033. The unknown identifier asked for in between did not
    // cause one, or the count would be 3.
    EXPECT_EQ(nLoads, 2) << "another locale loads again";
    EXPECT_EQ(cache.GetTypeInfoOfGuid(0, kShapeId, load, nullptr), E_INVALIDARG);

    // This cache expects another identifier, so it turns down the library although the loader
    // succeeded. The loader that fails below gives the same code.
    platform::TypeLibCache other(platform::MakeGUID("5A0E0000-0000-4000-8000-0000000000FF"));
    EXPECT_EQ(other.GetTypeInfoOfGuid(0, kShapeId, load, spInfo.Receive()), TYPE_E_LIBNOTREGISTERED);
    const auto fail = [](LCID, ITypeLib**) { return TYPE_E_LIBNOTREGISTERED; };
    EXPECT_EQ(other.GetTypeInfoOfGuid(0, kShapeId, fail, spInfo.Receive()), TYPE_E_LIBNOTREGISTERED);
    // Asking twice for the same module and library must give one shared cache, or each caller
    // would load again; another library gets a cache of its own.
    EXPECT_EQ(platform::TypeLibCacheOf(nullptr, kLibId), platform::TypeLibCacheOf(nullptr, kLibId));
    EXPECT_NE(platform::TypeLibCacheOf(nullptr, kLibId), platform::TypeLibCacheOf(nullptr, kShapeId));
}

}  // namespace
