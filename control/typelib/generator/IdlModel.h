#pragma once
// What an IDL file declares, as the parser reads it and the emitter writes it out.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/Guid.h"

namespace typelib::idl {

// A fault in an IDL file, located by file and line; what() reads "file:line: error: message".
class IdlError : public std::runtime_error {
public:
    IdlError(const std::string& sFile, int nLine, const std::string& sMessage);
    const std::string& GetFile() const { return m_sFile; }
    int GetLine() const { return m_nLine; }

private:
    std::string m_sFile;
    int m_nLine;
};

// A type as written: a base name ("int", "unsigned char", "IStrip", "SAFEARRAY"), then pointers or a reference.
struct TypeRef {
    std::string sBase;
    std::string sElementBase;  // SAFEARRAY(element): the element's base name and pointers
    int nElementPointers = 0;
    int nPointers = 0;
    bool bReference = false;
    int nLine = 0;
};

struct Param {
    TypeRef type;
    std::string sName;
    bool bIn = false;
    bool bOut = false;
    bool bRetval = false;
};

// A method of an interface or dispinterface, or a property of a dispinterface (then without parameters).
struct Method {
    TypeRef result;
    std::string sName;
    std::vector<Param> params;
    bool bPropGet = false;
    bool bPropPut = false;
    bool bProperty = false;  // a dispinterface's property
    std::optional<LONG> nDispId;
    std::string sHelp;
    int nLine = 0;
};

struct EnumValue {
    std::string sName;
    LONG nValue = 0;
};

struct Field {
    TypeRef type;
    std::string sName;
    int nArray = 0;  // element count of an array field, 0 for a single value
};

struct CoClassEntry {
    std::string sName;
    bool bDefault = false;
    bool bSource = false;
    int nLine = 0;
};

enum class DeclKind { Enum, Record, Interface, ForwardInterface, DispInterface, CoClass, Typedef, Native, Const };

// The byte layout of a record, or of a type as a field: with 32-bit pointers (the original platform's) and with
// this build's pointers.
struct Layout {
    int nSize[2] = {0, 0};
    int nAlign[2] = {1, 1};
};

struct Decl {
    DeclKind kind = DeclKind::Enum;
    std::string sName;
    std::string sNamespace;    // the C++ namespace of the declaration, empty for the global one
    bool bInLibrary = false;   // described by the type library, not only declared in C++
    int nLine = 0;
    std::optional<GUID> guid;  // every type of the library; interfaces and co-classes outside it
    bool bDerivedGuid = false; // the identifier was derived from the library's and the name, none being given
    std::string sHelp;

    // Interfaces.
    std::string sBase;
    int nDepth = 0;            // levels below IUnknown (IUnknown itself is 0)
    bool bOleAutomation = false;
    bool bLocal = false;       // C++ types allowed, not callable across processes
    bool bHidden = false;
    std::optional<int> nStatedMembers;  // the library's member count when only some members are known
    std::string sFamily;       // the family that the library lists the interface in ("" for none)

    std::vector<Method> methods;     // interfaces; dispinterfaces' properties and methods in declared order
    std::vector<EnumValue> values;   // enumerations
    std::vector<Field> fields;       // records
    Layout layout;                   // records, once checked

    // Co-classes.
    std::vector<CoClassEntry> coclassInterfaces;
    std::string sProgID;
    bool bControl = false;

    // Typedefs and constants (the aliased type), natives ("class", "struct", "enum" or empty, and an enum's base
    // type), constants (the value as written: a number or an enumerator).
    TypeRef aliased;
    std::string sConstValue;
    std::string sNativeKeyword;
    std::string sNativeUnderlying;

    // The member id that a method at position nIndex receives (MIDL's default numbering).
    LONG MemberId(std::size_t nIndex) const
    {
        return static_cast<LONG>(0x60000000 + (static_cast<ULONG>(nDepth) << 16) + nIndex);
    }
};

struct Library {
    std::string sName;
    GUID guid{};
    WORD wMajorVersion = 0;
    WORD wMinorVersion = 0;
    DWORD lcid = 0;
    std::string sHelpFile;
    std::string sHelp;
    bool bControl = false;
    int nLine = 0;
};

struct Import {
    std::string sPath;  // as written, relative to the importing file's folder
    int nLine = 0;
};

struct IdlFile {
    std::string sPath;
    std::optional<Library> library;
    std::vector<std::string> cppIncludes;  // headers that C++ names of natives come from
    std::vector<Import> imports;           // other IDL files whose declarations this one uses
    std::vector<Decl> decls;               // in source order
};

// The type as the IDL writes it, for messages.
std::string Spell(const TypeRef& type);

}  // namespace typelib::idl
