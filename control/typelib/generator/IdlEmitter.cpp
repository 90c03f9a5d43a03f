/*
 * Turns a parsed IDL file into the text of C++ headers: the enumerations, the declarations, and a
 * constexpr table that describes the library. Each emitter walks the declarations in file order,
 * appends to a string stream and returns the text; saving it is left to the caller. The table
 * refers by name to identifiers, records and enumerations that the declarations provide, so it
 * includes that header, and both must spell names through the same helpers. Types reach the
 * declarations through CppType and the table through ElemSpeller.
 */
#include "control/typelib/generator/IdlEmitter.h"

#include <cassert>
#include <cstdio>
#include <map>
#include <sstream>

#include "control/typelib/generator/IdlParser.h"

namespace typelib::idl {

namespace {

// Only a forward slash separates directories, and only the last dot starts the extension:
// "idl/My.Lib.idl" gives "My.Lib".
std::string Stem(const std::string& sIdlPath)
{
    const std::size_t slash = sIdlPath.find_last_of('/');
    std::string name = slash == std::string::npos ? sIdlPath : sIdlPath.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Quotes and backslashes are the only characters escaped, so the text must hold no line
        // break, which would end the generated literal early.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string GuidInitializer(const GUID& guid)
{
    // Each field is padded to its full width and cannot exceed it, so the text is 78 characters
    // for any GUID and fits with its terminator.
    char text[128];
    std::snprintf(text, sizeof text,
                  "{0x%08X, 0x%04X, 0x%04X, {0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X}}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

std::string CppType(const TypeRef& type)
{
    std::string text;
    if (type.sBase == "SAFEARRAY") {
        // The element type has no place in the C++ spelling and survives only in the table. The
        // star belongs to the base, so one further pointer level gives SAFEARRAY**.
        text = "SAFEARRAY*";
    } else {
        const char* builtin = BuiltinSpelling(type.sBase);
        text = builtin != nullptr ? builtin : type.sBase;
    }
    text.append(type.nPointers, '*');
    if (type.bReference) text += '&';
    return text;
}

// A property's get and put share one IDL name and need two C++ names. The table keeps the shared
// name and tells them apart by MEMBER_PROPGET and MEMBER_PROPPUT.
std::string MethodName(const Method& method)
{
    if (method.bPropGet) return "get_" + method.sName;
    if (method.bPropPut) return "put_" + method.sName;
    return method.sName;
}

// The declarations define the identifier under this name and the table takes its address through
// GuidName, so a change of prefix has to reach both.
std::string IidName(const Decl& decl) { return (decl.kind == DeclKind::DispInterface ? "DIID_" : "IID_") + decl.sName; }

// Opens and closes C++ namespaces as consecutive declarations move between them.
class NamespaceTracker {
public:
    explicit NamespaceTracker(std::ostringstream& out) : m_out(out) {}
    ~NamespaceTracker() { Enter({}); }

    void Enter(const std::string& sNamespace)
    {
        // Neighbouring declarations of one namespace share a single block. An empty name stands
        // for the global namespace, so entering it only closes what is open.
        if (sNamespace == m_sCurrent) return;
        if (!m_sCurrent.empty()) m_out << "}  // namespace " << m_sCurrent << "\n\n";
        if (!sNamespace.empty()) m_out << "namespace " << sNamespace << " {\n\n";
        m_sCurrent = sNamespace;
    }

private:
    std::ostringstream& m_out;
    std::string m_sCurrent;
};

void EmitHelp(std::ostringstream& out, const std::string& sHelp, const char* indent = "")
{
    if (!sHelp.empty()) out << indent << "// " << sHelp << "\n";
}

void EmitInterface(std::ostringstream& out, const Decl& decl)
{
    EmitHelp(out, decl.sHelp);
    // Nothing is noted when the stated count equals the declared one. TypeFlags makes the same
    // comparison for TYPE_PARTIAL, so the two have to change together.
    if (decl.nStatedMembers && *decl.nStatedMembers > static_cast<int>(decl.methods.size()))
        out << "// Declares " << decl.methods.size() << " of the library's " << *decl.nStatedMembers << " members.\n";
    out << "inline constexpr IID " << IidName(decl) << " = " << GuidInitializer(*decl.guid) << ";\n\n";
    out << "struct " << decl.sName << " : " << decl.sBase << " {\n";
    // Each virtual takes the next vtable slot after those of the base, so the methods must keep
    // their declared order for callers to reach the right one.
    for (const Method& method : decl.methods) {
        EmitHelp(out, method.sHelp, "    ");
        out << "    virtual " << CppType(method.result) << " " << MethodName(method) << "(";
        for (std::size_t i = 0; i < method.params.size(); ++i) {
            if (i > 0) out << ", ";
            out << CppType(method.params[i].type) << " " << method.params[i].sName;
        }
        out << ") = 0;\n";
    }
    if (!decl.methods.empty()) out << "\n";
    // A protected destructor stops callers from deleting through an interface pointer. It is not
    // virtual, because a virtual one would add vtable entries that the interface does not have.
    out << "protected:\n    ~" << decl.sName << "() = default;\n};\n\n";
}

void EmitEnum(std::ostringstream& out, const Decl& decl)
{
    EmitHelp(out, decl.sHelp);
    // The fixed underlying type gives the enumeration LONG's size whatever its values are, so a
    // record holding one keeps its layout.
    out << "enum " << decl.sName << " : LONG {\n";
    for (const EnumValue& value : decl.values) out << "    " << value.sName << " = " << value.nValue << ",\n";
    out << "};\n\n";
}

// A file holding a library writes its enumerations to a header of their own, which the declarations include.
bool EnumsApart(const IdlFile& file) { return file.library.has_value(); }

void EmitDecl(std::ostringstream& out, const Decl& decl, bool bEnumsApart)
{
    switch (decl.kind) {
    case DeclKind::ForwardInterface: return;  // declared with the other interfaces at the top
    case DeclKind::Enum:
        // When they are apart, the header already includes the enumerations, and writing them here
        // too would define them twice.
        if (!bEnumsApart) EmitEnum(out, decl);
        return;
    case DeclKind::Record: {
        EmitHelp(out, decl.sHelp);
        out << "struct " << decl.sName << " {\n";
        for (const Field& field : decl.fields) {
            out << "    " << CppType(field.type) << " " << field.sName;
            if (field.nArray > 0) out << "[" << field.nArray << "]";
            out << ";\n";
        }
        out << "};\n";
        // The layout that hosts rely on: natural alignment, 32-bit long; pointers as wide as the build's.
        const Layout& layout = decl.layout;
        // The generated header checks the computed size against the compiler's. Index 0 is the
        // layout with 4-byte pointers and index 1 the other: a long followed by a pointer takes 4
        // + 4 = 8 bytes or 4 + 4 of padding + 8 = 16, and so yields (sizeof(void*) == 4 ? 8 : 16).
        // Equal sizes are written as one number.
        out << "static_assert(sizeof(" << decl.sName << ") == ";
        if (layout.nSize[0] == layout.nSize[1])
            out << layout.nSize[0];
        else
            out << "(sizeof(void*) == 4 ? " << layout.nSize[0] << " : " << layout.nSize[1] << ")";
        out << ");\n\n";
        return;
    }
    case DeclKind::Const:
        // The value is copied as it stands, without quoting, so it must already be a valid C++
        // expression.
        out << "inline constexpr " << CppType(decl.aliased) << " " << decl.sName << " = " << decl.sConstValue << ";\n\n";
        return;
    case DeclKind::Interface: EmitInterface(out, decl); return;
    case DeclKind::DispInterface:
        EmitHelp(out, decl.sHelp);
        out << "inline constexpr IID " << IidName(decl) << " = " << GuidInitializer(*decl.guid) << ";\n\n";
        return;
    case DeclKind::CoClass:
        EmitHelp(out, decl.sHelp);
        // Only the class identifier is declared; the interfaces that the co-class lists appear in
        // the table alone.
        out << "inline constexpr CLSID CLSID_" << decl.sName << " = " << GuidInitializer(*decl.guid) << ";\n\n";
        return;
    case DeclKind::Typedef: out << "using " << decl.sName << " = " << CppType(decl.aliased) << ";\n\n"; return;
    case DeclKind::Native:  // a bare native name comes from a cpp_include
        // C++ lets an unscoped enumeration be declared without its enumerators only when the
        // underlying type is given, so this keyword needs its own form.
        if (decl.sNativeKeyword == "enum")
            out << "enum " << decl.sName << " : " << decl.sNativeUnderlying << ";\n\n";
        else if (!decl.sNativeKeyword.empty())
            out << decl.sNativeKeyword << " " << decl.sName << ";\n\n";
        return;
    }
}

// Both passes of EmitTable and ElemSpeller rely on this one test: a type spelled as VT_USERDEFINED
// must have an entry in the table. Forward declarations are left out so that an interface is not
// listed twice.
bool InTable(const Decl& decl) { return decl.bInLibrary && decl.kind != DeclKind::ForwardInterface; }

const char* KindName(DeclKind kind)
{
    switch (kind) {
    case DeclKind::Enum: return "Enum";
    case DeclKind::Record: return "Record";
    case DeclKind::Interface: return "Interface";
    case DeclKind::DispInterface: return "DispInterface";
    case DeclKind::CoClass: return "CoClass";
    // TypeKind has no value for typedefs, constants or native names, so a declaration marked as in
    // the library must be of one of the five kinds above.
    default: assert(false); return "";
    }
}

// The name of a type's identifier in the generated code.
std::string GuidName(const Decl& decl)
{
    switch (decl.kind) {
    case DeclKind::CoClass: return "CLSID_" + decl.sName;
    case DeclKind::Interface:
    case DeclKind::DispInterface: return IidName(decl);
    // The declarations header defines no identifier for these two, so EmitTable writes the
    // constant itself under this name.
    default: return decl.sName + "_id";  // enumerations and records: in the table's own namespace
    }
}

std::string MethodFlags(const Method& method)
{
    if (method.bPropGet) return "MEMBER_PROPGET";
    if (method.bPropPut) return "MEMBER_PROPPUT";
    return "MEMBER_METHOD";
}

// The automation kind of a built-in base type.
const char* BuiltinKind(const std::string& sBase)
{
    static constexpr std::pair<const char*, const char*> kKinds[] = {
        {"void", "VT_VOID"},       {"bool", "VT_UI1"},          {"char", "VT_I1"},
        {"unsigned char", "VT_UI1"}, {"short", "VT_I2"},        {"unsigned short", "VT_UI2"},
        {"int", "VT_INT"},         {"unsigned int", "VT_UINT"}, {"long", "VT_I4"},
        {"unsigned long", "VT_UI4"}, {"hyper", "VT_I8"},        {"float", "VT_R4"},
        {"double", "VT_R8"},       {"INT_PTR", "VT_INT_PTR"},   {"HRESULT", "VT_HRESULT"},
        {"VARIANT_BOOL", "VT_BOOL"}, {"BSTR", "VT_BSTR"},       {"LPSTR", "VT_LPSTR"},
        {"VARIANT", "VT_VARIANT"}, {"SAFEARRAY", "VT_SAFEARRAY"},
    };
    for (const auto& [name, kind] : kKinds)
        if (sBase == name) return kind;
    // Null tells Resolve that the name is not built in and has to be looked up among the
    // declarations.
    return nullptr;
}

// Spells types as the table's ElemInfo initialisers, resolving typedefs and naming the library's own types.
class ElemSpeller {
public:
    explicit ElemSpeller(const IdlFile& file)
    {
        // A full declaration replaces a forward one of the same name, and a forward one never
        // replaces anything, so lookups see the definition whichever comes first. The map points
        // into the file, which must outlive the speller.
        for (const Decl& decl : file.decls)
            if (decl.kind != DeclKind::ForwardInterface || !m_decls.count(decl.sName)) m_decls[decl.sName] = &decl;
    }

    std::string Spell(const TypeRef& type, const std::string& sName = {}, const std::string& sParamFlags = {}) const
    {
        // The pieces follow the field order of ElemInfo, since the initialiser is positional. A
        // long with one pointer, named pValue and only out, becomes {VT_I4, VT_EMPTY, nullptr, 1,
        // "pValue", PARAMFLAG_FOUT}.
        Base base = Resolve(type.sBase, type.nPointers);
        std::string vtElement = "VT_EMPTY";
        if (type.sBase == "SAFEARRAY") {
            const Base element = Resolve(type.sElementBase, type.nElementPointers);
            vtElement = element.vt;
            // For an array, the reference names the element's type. With IFoo an interface of the
            // library, an IFoo* element resolves to VT_USERDEFINED, "IFoo" and one pointer; the
            // next line then turns the kind into VT_UNKNOWN while the name stays.
            base.ref = element.ref;
            if (element.nPointers > 0) vtElement = "VT_UNKNOWN";  // automation's arrays hold interfaces as such
        }
        std::string text = "{" + base.vt + ", " + vtElement + ", " + (base.ref.empty() ? "nullptr" : Quoted(base.ref)) +
                           ", " + std::to_string(base.nPointers);
        // Without a name and flags both fields are left to their defaults. If only one is given,
        // the other is still written, because flags cannot be stated without something in the
        // name's place.
        if (!sName.empty() || !sParamFlags.empty())
            text += ", " + (sName.empty() ? std::string("nullptr") : Quoted(sName)) + ", " +
                    (sParamFlags.empty() ? "PARAMFLAG_NONE" : sParamFlags);
        return text + "}";
    }

private:
    struct Base {
        std::string vt;
        std::string ref;
        int nPointers = 0;
    };

    // Reduces a type name to an automation kind, a library type's name if it has one, and the
    // pointers left over. The order of the tests matters: built-in names win over declarations,
    // and a library interface must be recognised before the general interface case, which would
    // drop its name.
    Base Resolve(const std::string& sBase, int nPointers) const
    {
        if (const char* kind = BuiltinKind(sBase)) return {kind, {}, nPointers};
        // The kind itself already stands for an interface pointer, so one level is taken off:
        // IUnknown* gives VT_UNKNOWN with 0 pointers, IUnknown** gives it with 1.
        if (sBase == "IUnknown" || sBase == "IDispatch")
            return {sBase == "IUnknown" ? "VT_UNKNOWN" : "VT_DISPATCH", {}, nPointers > 0 ? nPointers - 1 : 0};
        const auto it = m_decls.find(sBase);
        // An unknown name is not an error here: it is described as void, with its pointers kept.
        if (it == m_decls.end()) return {"VT_VOID", {}, nPointers};
        const Decl& decl = *it->second;
        if (decl.kind == DeclKind::Typedef) {
            // Pointers inside the typedef add to those at its use: with PFoo defined as IFoo*, and
            // IFoo a library interface, PFoo* gives IFoo with 1 + 1 = 2 pointers. Typedefs may
            // refer to each other but must not form a loop, since the recursion ends only at
            // another kind of type.
            const Base aliased = Resolve(decl.aliased.sBase, decl.aliased.nPointers);
            return {aliased.vt, aliased.ref, aliased.nPointers + nPointers};
        }
        if (InTable(decl)) return {"VT_USERDEFINED", decl.sName, nPointers};
        if (decl.kind == DeclKind::Interface || decl.kind == DeclKind::ForwardInterface)
            return {"VT_UNKNOWN", {}, nPointers > 0 ? nPointers - 1 : 0};
        return {"VT_VOID", {}, nPointers};
    }

    std::map<std::string, const Decl*> m_decls;
};

std::string ParamFlags(const Param& param)
{
    std::vector<std::string> flags;
    // A parameter with neither direction counts as in. One of the first two flags is therefore
    // always present, so flags[0] below exists.
    if (param.bIn || !param.bOut) flags.push_back("PARAMFLAG_FIN");
    if (param.bOut) flags.push_back("PARAMFLAG_FOUT");
    if (param.bRetval) flags.push_back("PARAMFLAG_FRETVAL");
    std::string text = flags[0];
    for (std::size_t i = 1; i < flags.size(); ++i) text += " | " + flags[i];
    return text;
}

// The name of a method's parameter table: methods of one name (a property's get and put) take their position.
std::string ParamsName(const Decl& decl, std::size_t nIndex) { return decl.sName + "_p" + std::to_string(nIndex); }

// A method's type, parameters and help, after its name, id and flags.
std::string MethodTail(const ElemSpeller& speller, const Decl& decl, std::size_t nIndex)
{
    const Method& method = decl.methods[nIndex];
    std::string text = ", " + speller.Spell(method.result) + ", ";
    // This must agree with ParamTables, which writes no array for a method without parameters. The
    // closing brace added below ends the entry that MemberEntries opened.
    text += method.params.empty() ? "{}" : ParamsName(decl, nIndex);
    text += ", " + (method.sHelp.empty() ? std::string("nullptr") : Quoted(method.sHelp)) + "}";
    return text;
}

// The parameter tables of a type's methods, declared before its member table.
std::vector<std::string> ParamTables(const ElemSpeller& speller, const Decl& decl)
{
    std::vector<std::string> tables;
    if (decl.kind != DeclKind::Interface && decl.kind != DeclKind::DispInterface) return tables;
    for (std::size_t i = 0; i < decl.methods.size(); ++i) {
        const Method& method = decl.methods[i];
        // C++ has no arrays of length zero. The skipped method still uses up its position: if
        // method 0 has no parameters and method 1 has two, the only table is the one ending in
        // _p1, the name that MethodTail asks for.
        if (method.params.empty()) continue;
        std::string table = "inline constexpr ElemInfo " + ParamsName(decl, i) + "[] = {";
        for (std::size_t k = 0; k < method.params.size(); ++k) {
            const Param& param = method.params[k];
            table += (k > 0 ? ", " : "") + speller.Spell(param.type, param.sName, ParamFlags(param));
        }
        tables.push_back(table + "};");
    }
    return tables;
}

// The entries of a type's member table, or none.
std::vector<std::string> MemberEntries(const ElemSpeller& speller, const Decl& decl)
{
    std::vector<std::string> entries;
    switch (decl.kind) {
    case DeclKind::Enum:
        for (const EnumValue& value : decl.values)
            entries.push_back("{\"" + value.sName + "\", " + std::to_string(value.nValue) + ", 0, {VT_I4}}");
        break;
    case DeclKind::Record:
        // The offset is left to the compiler of the generated table, so it fits that build's
        // pointer width. The leading :: means that the library's records must be declared in the
        // global namespace.
        for (const Field& field : decl.fields)
            entries.push_back("{\"" + field.sName + "\", static_cast<LONG>(offsetof(::" + decl.sName + ", " +
                              field.sName + ")), 0, " + speller.Spell(field.type) + "}");
        break;
    case DeclKind::Interface:
        for (std::size_t i = 0; i < decl.methods.size(); ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "0x%08X", static_cast<unsigned>(decl.MemberId(i)));
            // The cast admits ids with the top bit set: such a hexadecimal literal is unsigned,
            // and braces would refuse to narrow it to LONG.
            entries.push_back("{\"" + decl.methods[i].sName + "\", static_cast<LONG>(" + id + "), " +
                              MethodFlags(decl.methods[i]) + MethodTail(speller, decl, i));
        }
        break;
    case DeclKind::DispInterface:
        for (std::size_t i = 0; i < decl.methods.size(); ++i) {
            const Method& member = decl.methods[i];
            // Dispatch members carry the id given in the IDL instead of one computed from their
            // position, so each of them must have one.
            entries.push_back("{\"" + member.sName + "\", " + std::to_string(*member.nDispId) + ", " +
                              (member.bProperty ? "MEMBER_PROPERTY" : "MEMBER_METHOD") + MethodTail(speller, decl, i));
        }
        break;
    case DeclKind::CoClass:
        for (const CoClassEntry& entry : decl.coclassInterfaces) {
            std::string flags = "0";
            if (entry.bDefault) flags = entry.bSource ? "MEMBER_DEFAULT | MEMBER_SOURCE" : "MEMBER_DEFAULT";
            else if (entry.bSource) flags = "MEMBER_SOURCE";
            entries.push_back("{\"" + entry.sName + "\", 0, " + flags + "}");
        }
        break;
    default: break;
    }
    return entries;
}

std::string TypeFlags(const Decl& decl)
{
    std::vector<std::string> flags;
    if (decl.bHidden) flags.push_back("TYPE_HIDDEN");
    if (decl.bControl) flags.push_back("TYPE_CONTROL");
    if (decl.bOleAutomation) flags.push_back("TYPE_OLEAUTOMATION");
    if (decl.nStatedMembers && *decl.nStatedMembers > static_cast<int>(decl.methods.size()))
        flags.push_back("TYPE_PARTIAL");
    // Flags are joined in this fixed order, so equal input gives identical text.
    if (decl.bDerivedGuid) flags.push_back("TYPE_DERIVED_ID");
    if (flags.empty()) return "0";
    std::string text = flags[0];
    for (std::size_t i = 1; i < flags.size(); ++i) text += " | " + flags[i];
    return text;
}

std::string Banner(const IdlFile& file, const char* what)
{
    return "// Generated by solvixidl from " + Stem(file.sPath) + ".idl: " + what + ". Edit the IDL file, not this one.\n";
}

}  // namespace

std::string HeaderName(const std::string& sIdlPath) { return Stem(sIdlPath) + ".h"; }

std::string TableName(const std::string& sIdlPath) { return Stem(sIdlPath) + "Table.h"; }

// EmitHeader builds its include line from this name, so the enumerations have to be saved under
// it.
std::string EnumsName(const std::string& sIdlPath) { return Stem(sIdlPath) + "Enums.h"; }

std::string EmitEnums(const IdlFile& file)
{
    std::ostringstream out;
    out << Banner(file, "the enumerations") << "#pragma once\n#include \"platform/win/WinTypes.h\"\n\n";
    NamespaceTracker namespaces(out);
    for (const Decl& decl : file.decls) {
        if (decl.kind != DeclKind::Enum) continue;
        namespaces.Enter(decl.sNamespace);
        EmitEnum(out, decl);
    }
    return out.str();
}

std::string EmitHeader(const IdlFile& file, const std::string& sIncludeDir)
{
    std::ostringstream out;
    out << Banner(file, "C++ declarations") << "#pragma once\n";
    out << "#include \"platform/com/IUnknown.h\"\n#include \"platform/com/Variant.h\"\n";
    for (const std::string& include : file.cppIncludes) out << "#include " << Quoted(include) << "\n";
    // An import's own directory is dropped, so the headers of imported files must lie in the
    // include directory: "base/Types.idl" becomes "Types.h" there.
    for (const Import& import : file.imports)
        out << "#include " << Quoted(sIncludeDir + "/" + HeaderName(import.sPath)) << "\n";
    if (EnumsApart(file)) out << "#include " << Quoted(sIncludeDir + "/" + EnumsName(file.sPath)) << "\n";
    out << "\n";
    {
        // The enclosing block destroys the tracker before the text is read, so the last
        // namespace's closing brace is part of the result.
        NamespaceTracker namespaces(out);
        bool bAny = false;
        for (const Decl& decl : file.decls) {
            // Naming the interfaces first lets a method take a pointer to one that is defined
            // further down. Repeating such a declaration is allowed in C++, so forward and full
            // ones need no sorting out.
            if (decl.kind != DeclKind::Interface && decl.kind != DeclKind::ForwardInterface) continue;
            namespaces.Enter(decl.sNamespace);
            out << "struct " << decl.sName << ";\n";
            bAny = true;
        }
        if (bAny) out << "\n";
        if (file.library) {
            // The table names this constant without a qualifier from inside namespace typelib,
            // which finds it in the global namespace.
            namespaces.Enter({});
            EmitHelp(out, file.library->sHelp);
            out << "inline constexpr GUID LIBID_" << file.library->sName << " = "
                << GuidInitializer(file.library->guid) << ";\n\n";
        }
        for (const Decl& decl : file.decls) {
            const bool bEmitsNothing = decl.kind == DeclKind::ForwardInterface ||
                                       (decl.kind == DeclKind::Native && decl.sNativeKeyword.empty());
            // Skipped before the tracker moves, so that these declarations do not open a namespace
            // for nothing.
            if (bEmitsNothing) continue;
            namespaces.Enter(decl.sNamespace);
            EmitDecl(out, decl, EnumsApart(file));
        }
    }
    return out.str();
}

std::string EmitTable(const IdlFile& file, const std::string& sIncludeDir)
{
    assert(file.library);
    const Library& library = *file.library;
    // A namespace for each library keeps its types array and member tables from clashing with
    // those of another library in the same program.
    const std::string detail = library.sName + "_detail";
    std::ostringstream out;
    out << Banner(file, "the library's description") << "#pragma once\n#include <cstddef>\n\n";
    out << "#include " << Quoted(sIncludeDir + "/" + HeaderName(file.sPath)) << "\n";
    out << "#include \"control/typelib/TypeLibInfo.h\"\n\nnamespace typelib {\n\nnamespace " << detail << " {\n";
    const ElemSpeller speller(file);
    for (const Decl& decl : file.decls) {
        if (!InTable(decl)) continue;
        if (decl.kind == DeclKind::Enum || decl.kind == DeclKind::Record)
            out << "inline constexpr GUID " << GuidName(decl) << " = " << GuidInitializer(*decl.guid) << ";\n";
        // Member entries refer to the parameter tables, and the types array to the member tables,
        // so each has to be written before its user.
        for (const std::string& table : ParamTables(speller, decl)) out << table << "\n";
        const std::vector<std::string> entries = MemberEntries(speller, decl);
        // A type without members gets no array; its entry in the types array then holds {} for the
        // span.
        if (entries.empty()) continue;
        out << "inline constexpr MemberInfo " << decl.sName << "_members[] = {\n";
        for (const std::string& entry : entries) out << "    " << entry << ",\n";
        out << "};\n";
    }
    out << "inline constexpr TypeInfo types[] = {\n";
    for (const Decl& decl : file.decls) {
        if (!InTable(decl)) continue;
        const std::size_t nDeclared = MemberEntries(speller, decl).size();
        // A stated count wins over the declared one: an interface stated to have 12 members that
        // declares 5 gets nMemberCount 12 and a span of 5.
        const int nCount = decl.nStatedMembers.value_or(static_cast<int>(nDeclared));
        // Records and enumerations are held by value and give their own size and alignment; the
        // other kinds are reached through a pointer and give a pointer's.
        const bool bValue = decl.kind == DeclKind::Enum || decl.kind == DeclKind::Record;
        out << "    {TypeKind::" << KindName(decl.kind) << ", \"" << decl.sName << "\", &" << GuidName(decl);
        out << ", " << (decl.kind == DeclKind::Interface ? Quoted(decl.sBase) : "nullptr") << ", ";
        out << (nDeclared > 0 ? decl.sName + "_members" : "{}") << ", " << nCount << ", " << TypeFlags(decl) << ", ";
        out << (decl.sProgID.empty() ? "nullptr" : Quoted(decl.sProgID)) << ", Family::"
            << (decl.sFamily.empty() ? "None" : decl.sFamily) << ", "
            << (bValue ? "sizeof(::" + decl.sName + ")" : "sizeof(void*)") << ", "
            << (bValue ? "alignof(::" + decl.sName + ")" : "alignof(void*)") << ", "
            << (decl.sHelp.empty() ? "nullptr" : Quoted(decl.sHelp)) << "},\n";
    }
    out << "};\n}  // namespace " << detail << "\n\n";
    // Written last because it takes the types array. An empty help file stays an empty string,
    // while an empty help text becomes nullptr.
    out << "inline constexpr LibraryInfo " << library.sName << "{" << Quoted(library.sName) << ", LIBID_" << library.sName
        << ", " << library.wMajorVersion << ", " << library.wMinorVersion << ", " << library.lcid << ", "
        << Quoted(library.sHelpFile) << ", " << (library.bControl ? "true" : "false") << ", " << detail
        << "::types, " << (library.sHelp.empty() ? "nullptr" : Quoted(library.sHelp)) << "};\n\n}  // namespace typelib\n";
    return out.str();
}

}  // namespace typelib::idl
