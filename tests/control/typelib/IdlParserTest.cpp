/*
 * Feeds small IDL texts to the parser and checks the declarations it builds, the C++ text the
 * emitters make of them, and the message and line of its errors. Most tests stay in memory:
 * ReadTexts serves the parser's file requests from a map, Named picks one declaration out of the
 * result, and the emitted text is searched for exact fragments, so spacing in the emitters' output
 * matters here. The last test instead runs the generator program through a shell and judges it by
 * its exit status, its output and the header it must not leave behind.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "control/typelib/generator/IdlEmitter.h"
#include "control/typelib/generator/IdlParser.h"
#include "control/typelib/generator/NameGuid.h"

namespace {

using namespace typelib::idl;

// Reads IDL from texts held in memory, keyed by path.
IdlFile ReadTexts(const std::map<std::string, std::string>& files, const std::string& sMain = "main.idl")
{
    // The lookup is an exact string match on the path the parser asks for. An absent path yields
    // nullopt, which the missing.idl case in kFaults relies on to provoke the parser's import
    // error.
    return ReadIdl(sMain, [&](const std::string& sPath) -> std::optional<std::string> {
        const auto it = files.find(sPath);
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
}

// The reference points into file.decls, so the IdlFile must outlive it; callers keep the file in a
// local and never pass a temporary.
const Decl& Named(const IdlFile& file, const std::string& sName)
{
    // A forward declaration shares its name with the full one and may come first, so it is
    // skipped; otherwise a test could inspect a declaration without members.
    for (const Decl& decl : file.decls)
        if (decl.sName == sName && decl.kind != DeclKind::ForwardInterface) return decl;
    // There is no declaration to return a reference to, so a missing name ends the test with an
    // exception, which GoogleTest reports as a failure.
    throw std::runtime_error("no declaration " + sName);
}

// A small library using every construct of the dialect.
const char* const kSample = R"(import "base.idl";

[uuid(00000000-0000-4000-8000-0000000000AA), version(2.10), lcid(1033), control]
library SampleLib {
    enum ESample { eFirst, eSecond, eNegative = -5, eNext, eHex = 0x10 };
    struct Pair { int first; double second[2]; };
    interface ILater;

    [uuid(00000000-0000-4000-8000-000000000001), oleautomation]
    interface IDerived : IBase {
        HRESULT Get([out, retval] Pair* value);
        [propput] HRESULT Show([in] VARIANT_BOOL show);
        HRESULT Take([in] ILater* later, [in] SAFEARRAY(unsigned char)* data);
    };

    [uuid(00000000-0000-4000-8000-000000000002), hidden]
    dispinterface _DEvents {
    properties:
        [id(1)] BSTR Path;
    methods:
        [id(-605)] void MouseDown(short Button, long x);
    };

    [uuid(00000000-0000-4000-8000-000000000003), progid("Sample.Thing.1")]
    coclass Thing {
        [default] interface IDerived;
        [default, source] dispinterface _DEvents;
    };
};

typedef ESample ESampleAlias;
)";

const char* const kBase = R"(
[uuid(00000000-0000-4000-8000-0000000000B0)]
interface IBase : IUnknown {
    HRESULT Ping();
};
)";

TEST(IdlParser, ReadsEveryConstructOfTheDialect)
{
    // The import in kSample says just "base.idl" while the map holds "dir/base.idl", so this read
    // succeeds only if imports are resolved against the importing file's directory.
    const IdlFile file = ReadTexts({{"dir/main.idl", kSample}, {"dir/base.idl", kBase}}, "dir/main.idl");
    ASSERT_TRUE(file.library);
    EXPECT_EQ(file.library->sName, "SampleLib");
    EXPECT_EQ(file.library->wMajorVersion, 2);
    // The version is two integers around a dot, not a decimal fraction: 2.10 has minor version 10,
    // not 1.
    EXPECT_EQ(file.library->wMinorVersion, 10);

    const Decl& sample = Named(file, "ESample");
    ASSERT_EQ(sample.values.size(), 5u);
    // An enumerator without a value continues from the one before it, so eNext after eNegative =
    // -5 is -4, and 0x10 is read as 16.
    const LONG values[] = {0, 1, -5, -4, 16};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(sample.values[i].nValue, values[i]) << sample.values[i].sName;

    const Decl& derived = Named(file, "IDerived");
    EXPECT_EQ(derived.nDepth, 2) << "one level below an interface that derives from IUnknown";
    // The expected ids fit 0x60000000 + depth * 0x10000 + position: depth 2 gives 0x60020000 for
    // Get, and Take at position 2 gives 0x60020002. Changing the depth or the order of methods
    // therefore changes the ids.
    EXPECT_EQ(derived.MemberId(0), 0x60020000);
    EXPECT_EQ(derived.MemberId(2), 0x60020002);
    EXPECT_TRUE(derived.methods[1].bPropPut);
    EXPECT_TRUE(derived.methods[0].params[0].bRetval);

    const Decl& events = Named(file, "_DEvents");
    ASSERT_EQ(events.methods.size(), 2u) << "properties and methods in declared order";
    EXPECT_EQ(events.methods[0].nDispId, 1);
    EXPECT_TRUE(events.methods[0].bProperty);
    EXPECT_EQ(events.methods[1].nDispId, -605);
    EXPECT_FALSE(events.methods[1].bProperty);

    const Decl& thing = Named(file, "Thing");
    EXPECT_EQ(thing.sProgID, "Sample.Thing.1");
    EXPECT_TRUE(thing.coclassInterfaces[1].bDefault && thing.coclassInterfaces[1].bSource);
    // The typedef stands after the library's closing brace. kFaults holds the opposite case, a
    // typedef inside a library, which is refused.
    EXPECT_FALSE(Named(file, "ESampleAlias").bInLibrary);

    const std::string header = EmitHeader(file, "gen");
    EXPECT_NE(header.find("#include \"gen/base.h\""), std::string::npos);
    EXPECT_NE(header.find("struct IDerived : IBase {"), std::string::npos);
    EXPECT_NE(header.find("virtual HRESULT put_Show(VARIANT_BOOL show) = 0;"), std::string::npos);
    // SAFEARRAY(unsigned char) is already a pointer to a SAFEARRAY in C++, so the extra * in the
    // IDL makes it SAFEARRAY**.
    EXPECT_NE(header.find("virtual HRESULT Take(ILater* later, SAFEARRAY** data) = 0;"), std::string::npos);
    EXPECT_NE(header.find("inline constexpr IID DIID__DEvents"), std::string::npos);
    EXPECT_NE(header.find("using ESampleAlias = ESample;"), std::string::npos);
    const std::string table = EmitTable(file, "gen");
    // The put_ prefix belongs to the C++ method alone: the table keeps the plain name Show and
    // marks the setter with MEMBER_PROPPUT. The suffix in IDerived_p1 is the method's position,
    // the same 1 that ends its id.
    EXPECT_NE(table.find("{\"Show\", static_cast<LONG>(0x60020001), MEMBER_PROPPUT, {VT_HRESULT, VT_EMPTY, nullptr, 0}, "
                         "IDerived_p1, nullptr}"),
              std::string::npos);
    EXPECT_NE(table.find("{\"MouseDown\", -605, MEMBER_METHOD, {VT_VOID, VT_EMPTY, nullptr, 0}, _DEvents_p1, nullptr}"),
              std::string::npos);
    // Parameters with their automation types: the library's own types by name, IUnknown-like interfaces the
    // library only names as VT_UNKNOWN, arrays with their element.
    EXPECT_NE(table.find("IDerived_p0[] = {{VT_USERDEFINED, VT_EMPTY, \"Pair\", 1, \"value\", "
                         "PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};"),
              std::string::npos);
    // The number after the type name follows the pointer levels left over: SAFEARRAY(...)* and
    // Pair* give 1, while ILater* gives 0 because VT_UNKNOWN already stands for a pointer.
    EXPECT_NE(table.find("IDerived_p2[] = {{VT_UNKNOWN, VT_EMPTY, nullptr, 0, \"later\", PARAMFLAG_FIN}, "
                         "{VT_SAFEARRAY, VT_UI1, nullptr, 1, \"data\", PARAMFLAG_FIN}};"),
              std::string::npos);
    EXPECT_NE(table.find("_DEvents_p1[] = {{VT_I2, VT_EMPTY, nullptr, 0, \"Button\", PARAMFLAG_FIN}, "
                         "{VT_I4, VT_EMPTY, nullptr, 0, \"x\", PARAMFLAG_FIN}};"),
              std::string::npos)
        << "a dispinterface's parameters are [in] unless stated";
    EXPECT_NE(table.find("{\"_DEvents\", 0, MEMBER_DEFAULT | MEMBER_SOURCE}"), std::string::npos);
    // The quotes are part of the search, so what must be absent is ILater as a string in the
    // table.
    EXPECT_EQ(table.find("\"ILater\""), std::string::npos) << "a type known by name only is not described";
}

// One faulty text and the error it must raise. The text is read as a complete main.idl, so its
// line breaks decide the expected line.
struct FaultCase {
    const char* idl;
    // Counted from 1.
    int nLine;
    // A fragment that must occur in the error text, not the whole of it.
    const char* message;
};

const FaultCase kFaults[] = {
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ninterface I : IUnknown {\n    HRESULT A()\n};\n", 4,
     "expected ';', found '}'"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ninterface I : IUnknown {\n    HRESULT A([in] strng s);\n};\n", 3,
     "unknown type 'strng'"},
    {"[uuid(00000000-0000-4000-8000-00000000001)]\ninterface I : IUnknown {};\n", 1, "malformed uuid"},
    {"[uuid(00000000-0000-4000-8000-000000000001), colour(3)]\ninterface I : IUnknown {};\n", 1,
     "attribute 'colour' does not apply to an interface"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ninterface A : B {};\n"
     "[uuid(00000000-0000-4000-8000-000000000002)]\ninterface B : IUnknown {};\n", 2, "must be declared before it"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ninterface A : IUnknown {};\n"
     "[uuid(00000000-0000-4000-8000-000000000001)]\ninterface B : IUnknown {};\n", 4, "repeats the one on line 2"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ninterface I : IUnknown {\n"
     "    HRESULT A([out, retval] int* a, [in] int b);\n};\n", 3, "[retval] parameter 'a' must be [out] and come last"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ninterface I : IUnknown {\n    HRESULT A([in] IUnknown u);\n};\n", 3,
     "passed by pointer only"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ninterface I : IUnknown {\n    HRESULT A([in] int& a);\n};\n", 3,
     "references belong to local interfaces only"},
    {"[uuid(00000000-0000-4000-8000-000000000001), members(1)]\ninterface I : IUnknown {\n"
     "    HRESULT A();\n    HRESULT B();\n};\n", 2, "declares 2 members but states 1"},
    {"enum E1 { eA };\n\nenum E2 { eB, eA };\n", 3, "enumerator 'eA' is declared twice"},
    {"enum E { eBig = 0x80000000 };\n", 1, "does not fit 32 bits"},
    {"struct S { Later later; };\nstruct Later { int a; };\n", 1, "unknown type 'Later'"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ndispinterface D {\nproperties:\n    BSTR Path;\nmethods:\n};\n", 4,
     "member 'Path' needs an id(...)"},
    {"[uuid(00000000-0000-4000-8000-000000000001), version(1.0)]\nlibrary L {\n    typedef int Number;\n};\n", 3,
     "place it outside the library"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\nlibrary L {\n};\n", 2, "needs a version"},
    {"/* a comment\n\nthat never ends\n", 1, "comment not closed"},
    {"\n\nimport \"missing.idl\";\n", 3, "cannot read imported file 'missing.idl'"},
    {"[uuid(00000000-0000-4000-8000-000000000001), version(1.0)]\nlibrary L {\n    family Modern;\n};\n", 3,
     "unknown family 'Modern'"},
    {"family WQ;\n", 1, "a family belongs inside the library"},
    {"interface I : IUnknown {};\n", 1, "interface 'I' needs a uuid"},
    {"struct S {\n    int a;\n    VARIANT v;\n};\n", 3, "'VARIANT' has no fixed layout in a record"},
    {"enum E { eA };\nconst E eOld = eB;\n", 2, "'eB' is not an enumerator"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ndispinterface D {\n    [id(1)] void A();\n};\n", 3,
     "expected 'properties:' or 'methods:'"},
    {"[uuid(00000000-0000-4000-8000-000000000001)]\ndispinterface D {\nmethods:\n    [id(1)] void A();\n"
     "properties:\n    [id(1)] long B;\n};\n", 6, "dispatch id 1 is used twice"},
};

TEST(IdlParser, FaultsNameTheirLine)
{
    for (const FaultCase& c : kFaults) {
        // The same few checks run for each case, so the IDL text is attached to a failure to tell
        // which case it was.
        SCOPED_TRACE(c.idl);
        try {
            ReadTexts({{"main.idl", c.idl}});
            // Reached only when ReadTexts returns without throwing; the failure is recorded and
            // the loop goes on to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const IdlError& e) {
            EXPECT_EQ(e.GetFile(), "main.idl");
            EXPECT_EQ(e.GetLine(), c.nLine) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Inside a library, a type given no identifier gets a name-based one; records get their layout asserted.
TEST(IdlParser, DerivesIdentifiersAndRecordLayouts)
{
    const IdlFile file = ReadTexts({{"main.idl", R"(
[uuid(00000000-0000-4000-8000-0000000000AA), version(1.0)]
library L {
    enum E { eA };
    struct Mixed { VARIANT_BOOL flag; E kind; VARIANT_BOOL other; IUnknown* item; short last; };
    struct Holder { Mixed inner[2]; double d; };
    family ZQ;
    [members(3)] interface IDerived : IUnknown {};
};
)"}});
    const Decl& derived = Named(file, "IDerived");
    EXPECT_TRUE(derived.bDerivedGuid);
    // The expected identifier is a fixed literal, so any change to how identifiers are derived
    // shows up here instead of silently giving existing types new ones.
    EXPECT_EQ(*derived.guid, platform::MakeGUID("1A6432D6-00FC-5006-8491-12DE934EF432"));
    // The family line is a statement of its own ahead of the interface, and the interface takes
    // its family from it.
    EXPECT_EQ(derived.sFamily, "ZQ");
    EXPECT_TRUE(Named(file, "E").bDerivedGuid);
    // 2 + pad 2 + 4 + 2 + pad, then the pointer: 4-byte pointers 16 then 18 -> 20; 8-byte 16 then 26 -> 32.
    const Layout& mixed = Named(file, "Mixed").layout;
    // The first size is for 4-byte pointers on any host; the second is compared according to the
    // pointer size of the build running the test.
    EXPECT_EQ(mixed.nSize[0], 20);
    EXPECT_EQ(mixed.nSize[1], sizeof(void*) == 8 ? 32 : 20);
    EXPECT_EQ(Named(file, "Holder").layout.nSize[0], 48) << "two Mixed, then a double at 40";
    const std::string header = EmitHeader(file, "gen");
    EXPECT_NE(header.find("static_assert(sizeof(Mixed) == (sizeof(void*) == 4 ? 20 : 32));"), std::string::npos);
    EXPECT_NE(header.find("#include \"gen/mainEnums.h\""), std::string::npos);
    EXPECT_EQ(header.find("enum E : LONG"), std::string::npos) << "the enumerations live in their own header";
    EXPECT_NE(EmitEnums(file).find("enum E : LONG {\n    eA = 0,\n};"), std::string::npos);
    // IDerived states three members and lists none, which is accepted and marks it partial;
    // listing more than stated is an error, as kFaults shows. The second flag comes from its
    // missing uuid.
    EXPECT_NE(EmitTable(file, "gen").find("TYPE_PARTIAL | TYPE_DERIVED_ID"), std::string::npos);
}

// An identifier known from outside catches errors that a self-computed one would repeat, such as
// hashing the namespace in the GUID's in-memory byte order instead of network order.
TEST(NameGuid, MatchesTheNameBasedIdentifiersOfOtherTools)
{
    // The DNS namespace and "python.org", as RFC 4122 implementations derive them.
    EXPECT_EQ(NameGuid(platform::MakeGUID("6BA7B810-9DAD-11D1-80B4-00C04FD430C8"), "python.org"),
              platform::MakeGUID("886313E1-3B8A-5372-9B90-0C9AEE199E5D"));
}

TEST(IdlGenerator, SyntaxErrorFailsTheRunWithTheLine)
{
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "solvixidl_fault";
    std::filesystem::create_directories(dir);
    const std::filesystem::path idl = dir / "Broken.idl";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the generator starts. The valid enum comes first so that the fault appears after something
    // has already been parsed.
    std::ofstream(idl) << "enum EFine { eOne };\n\nenum EBroken { eTwo eThree };\n";

    // popen captures standard output only, so 2>&1 is needed for error messages to reach the
    // comparison too.
    const std::string command = std::string(SOLVIXIDL_PATH) + " " + idl.string() + " " + (dir / "out").string() +
                                " control/typelib 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose waits for the child and returns a wait status, not an exit code, hence the WIFEXITED
    // check before WEXITSTATUS. A shell that cannot find the program exits with 127, which the
    // expected 1 tells apart from a reported fault.
    const int status = pclose(pipe);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(output, idl.string() + ":3: error: expected ',', found 'eThree'\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "Broken.h")) << "nothing is written for a faulty file";
    std::filesystem::remove_all(dir);
}

}  // namespace
