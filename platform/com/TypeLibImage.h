#pragma once
// A type library's content (TypeLibData) and its image: the compact byte form in which a module carries its
// library as resource TYPELIB 1 or a file holds it, and from which LoadTypeLib builds an ITypeLib.
//
// The image, little-endian:
//   magic "ZQTL", format version (u16, kTypeLibImageVersion)
//   library: guid (16), lcid (u32), major (u16), minor (u16), flags (u16), name, help string, help file
//   type count (u32), then each type: kind (u8, TYPEKIND), name, help string, guid (16), flags (u16),
//     instance size (u32), alignment (u16), functions, variables, implemented types
//   function: name, help string, member id (i32), invoke kind (u8), function kind (u8), result, parameters
//   variable: name, help string, member id (i32), variable kind (u8), type, value (i32: an enumerator's value,
//     a field's offset)
//   implemented type: type index (u32), flags (i32)
//   element (result, parameter, type): name, vt (u16), element vt (u16, of VT_SAFEARRAY), pointers (u8, at most 8),
//     reference (u32: the index of a VT_USERDEFINED type, else kNoTypeRef), parameter flags (u16)
// A text is a u32 byte count and well-formed UTF-8 bytes without a zero; a list is a u32 count and its items.
// Nothing may follow the last type. Every count is checked against the bytes left and every reference against
// the type count, so a damaged image is refused before anything is built from it.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/ITypeInfo.h"

namespace platform {

inline constexpr char kTypeLibImageMagic[4] = {'Z', 'Q', 'T', 'L'};
inline constexpr WORD kTypeLibImageVersion = 1;
inline constexpr UINT kNoTypeRef = 0xFFFFFFFF;

// A result, parameter, property or field type: the base kind (VT_USERDEFINED naming a type of the library by
// its index; VT_SAFEARRAY holding vtElement, which may itself be VT_USERDEFINED), then as many pointers.
struct TypeLibElem {
    std::string sName;  // a parameter's name; empty otherwise
    VARTYPE vt = VT_EMPTY;
    VARTYPE vtElement = VT_EMPTY;
    BYTE nPointers = 0;
    UINT nRef = kNoTypeRef;
    USHORT wParamFlags = PARAMFLAG_NONE;
};

struct TypeLibFunc {
    std::string sName;
    std::string sHelp;
    MEMBERID memid = MEMBERID_NIL;
    INVOKEKIND invkind = INVOKE_FUNC;
    FUNCKIND funckind = FUNC_PUREVIRTUAL;
    TypeLibElem result;
    std::vector<TypeLibElem> params;
};

struct TypeLibVar {
    std::string sName;
    std::string sHelp;
    MEMBERID memid = MEMBERID_NIL;
    VARKIND varkind = VAR_PERINSTANCE;
    TypeLibElem type;
    LONG nValue = 0;  // VAR_CONST: the value; VAR_PERINSTANCE: the byte offset; VAR_DISPATCH: 0
};

struct TypeLibImpl {
    UINT nRef = kNoTypeRef;
    INT flags = 0;  // IMPLTYPEFLAG_...
};

struct TypeLibType {
    TYPEKIND kind = TKIND_INTERFACE;
    std::string sName;
    std::string sHelp;
    GUID guid{};
    WORD wTypeFlags = 0;
    ULONG cbSize = 0;
    WORD cbAlign = 1;
    std::vector<TypeLibFunc> funcs;
    std::vector<TypeLibVar> vars;
    std::vector<TypeLibImpl> impls;
};

struct TypeLibData {
    GUID guid{};
    LCID lcid = 0;
    WORD wMajorVerNum = 0;
    WORD wMinorVerNum = 0;
    WORD wLibFlags = 0;
    std::string sName;
    std::string sHelp;
    std::string sHelpFile;
    std::vector<TypeLibType> types;
};

// Why an image was refused, with the HRESULT that LoadTypeLib answers for it (TYPE_E_INVDATAREAD or
// TYPE_E_UNSUPFORMAT).
class TypeLibImageError : public std::runtime_error {
public:
    TypeLibImageError(HRESULT hr, const std::string& sWhat) : std::runtime_error(sWhat), m_hr(hr) {}
    HRESULT GetHResult() const { return m_hr; }

private:
    HRESULT m_hr;
};

std::vector<BYTE> WriteTypeLibImage(const TypeLibData& library);
// Throws TypeLibImageError for bytes that are not a whole, consistent image of this format.
TypeLibData ReadTypeLibImage(std::span<const BYTE> image);

}  // namespace platform
