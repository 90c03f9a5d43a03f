/*
 * Turns a TypeLibData tree into its byte image and back. Writer and Reader hold the basic
 * encodings, and the two public functions walk the library, its types and their members in the
 * same order, so a field added to one must be added to the other at the same place. Reading checks
 * values as it goes and throws through Reader::Fail at the first bad one; the range of type
 * references is checked after the last byte. Writing checks nothing, so a tree that breaks the
 * reader's rules can yield an image that the reader refuses.
 */
#include "platform/com/TypeLibImage.h"

#include <cstring>
#include <limits>

#include "platform/win/Utf16.h"

namespace platform {

namespace {

// The fewest bytes an item of a list takes, so that a count is checked against the bytes left before anything
// is allocated for it.
constexpr std::size_t kMinText = 4;
// An empty text is just its 4-byte count. An element adds two kinds, the pointer count, the
// reference and the flags: 4 + 2 + 2 + 1 + 4 + 2 = 15 bytes.
constexpr std::size_t kMinElem = kMinText + 2 + 2 + 1 + 4 + 2;
// Two texts, the member id, two kind bytes, the result and the parameter count: 8 + 4 + 1 + 1 + 15
// + 4 = 33 bytes.
constexpr std::size_t kMinFunc = 2 * kMinText + 4 + 1 + 1 + kMinElem + 4;
constexpr std::size_t kMinVar = 2 * kMinText + 4 + 1 + kMinElem + 4;
constexpr std::size_t kMinImpl = 4 + 4;
// Comes to 1 + 8 + 16 + 2 + 4 + 2 + 12 = 45 bytes, the last 12 being the three list counts. These
// minimums must follow a change of the layout: one set too high would refuse valid images.
constexpr std::size_t kMinType = 1 + 2 * kMinText + 16 + 2 + 4 + 2 + 3 * 4;
// Descriptors count members in 16 bits and parameters in 15.
constexpr std::size_t kMaxMembers = std::numeric_limits<WORD>::max();
constexpr std::size_t kMaxParams = std::numeric_limits<SHORT>::max();
// More levels of pointers than any automation type has: each level is a descriptor of its own.
constexpr BYTE kMaxPointers = 8;

// Appends to a growing byte vector. Integers are split by shifts rather than copied, so the image
// is the same whatever the machine's byte order.
class Writer {
public:
    void Bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        m_out.insert(m_out.end(), b, b + n);
    }
    void U8(BYTE v) { m_out.push_back(v); }
    // Low byte first: 0x1234 goes out as 34 12. U32 builds on this by writing its low half first.
    void U16(WORD v)
    {
        U8(static_cast<BYTE>(v));
        U8(static_cast<BYTE>(v >> 8));
    }
    void U32(DWORD v)
    {
        U16(static_cast<WORD>(v));
        U16(static_cast<WORD>(v >> 16));
    }
    void I32(LONG v) { U32(static_cast<DWORD>(v)); }
    // The count is in bytes, not characters, and no terminator follows: "ab" becomes 02 00 00 00
    // 61 62.
    void Text(const std::string& s)
    {
        U32(static_cast<DWORD>(s.size()));
        Bytes(s.data(), s.size());
    }
    // The first three fields go through the integer writers to fix their byte order; Data4 is a
    // byte array already and is copied as it stands.
    void Guid(const GUID& g)
    {
        U32(g.Data1);
        U16(g.Data2);
        U16(g.Data3);
        Bytes(g.Data4, sizeof g.Data4);
    }
    void Elem(const TypeLibElem& e)
    {
        Text(e.sName);
        U16(e.vt);
        U16(e.vtElement);
        U8(e.nPointers);
        U32(e.nRef);
        U16(e.wParamFlags);
    }
    std::vector<BYTE> Take() { return std::move(m_out); }

private:
    std::vector<BYTE> m_out;
};

// A cursor over the caller's bytes, which must outlive it because only a span is held. Every read
// goes through Take, so its bounds check covers them all and m_pos cannot pass the end.
class Reader {
public:
    explicit Reader(std::span<const BYTE> in) : m_in(in) {}

    // The position named is the one after the last successful read: a bad version in bytes 4 and 5
    // is reported at byte 6.
    [[noreturn]] void Fail(const std::string& sWhat, HRESULT hr = TYPE_E_INVDATAREAD) const
    {
        throw TypeLibImageError(hr, "type library image, byte " + std::to_string(m_pos) + ": " + sWhat);
    }
    std::size_t Left() const { return m_in.size() - m_pos; }
    const BYTE* Take(std::size_t n)
    {
        // Compared with what is left, not as m_pos + n against the size, since that sum could wrap
        // for a huge n.
        if (n > Left()) Fail("the image ends early");
        const BYTE* p = m_in.data() + m_pos;
        m_pos += n;
        return p;
    }
    BYTE U8() { return *Take(1); }
    WORD U16()
    {
        const BYTE* p = Take(2);
        return static_cast<WORD>(p[0] | p[1] << 8);
    }
    DWORD U32()
    {
        const BYTE* p = Take(4);
        // Each byte is widened to DWORD before the shift; as an int, a top byte of 0x80 or more
        // would be shifted into the sign bit.
        return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
               static_cast<DWORD>(p[3]) << 24;
    }
    LONG I32() { return static_cast<LONG>(U32()); }
    // Names are looked up as callers spell them, so a text must be well-formed UTF-8 without a zero.
    std::string Text()
    {
        const DWORD n = U32();
        const BYTE* p = Take(n);
        std::string text(reinterpret_cast<const char*>(p), n);
        if (text.find('\0') != std::string::npos || !IsWellFormedUtf8(text))
            Fail("a text that is not well-formed UTF-8");
        return text;
    }
    GUID Guid()
    {
        GUID g{};
        g.Data1 = U32();
        g.Data2 = U16();
        g.Data3 = U16();
        std::memcpy(g.Data4, Take(sizeof g.Data4), sizeof g.Data4);
        return g;
    }
    // A list's count, refused when the bytes left cannot hold that many items or it exceeds what descriptors count.
    std::size_t Count(std::size_t nMinItem, std::size_t nMax, const char* pszWhat)
    {
        const DWORD n = U32();
        // Dividing the bytes left avoids the overflow that n * nMinItem could have. With 100 bytes
        // left after the count and functions of at least 33 bytes, 3 passes and 4 is refused.
        if (n > nMax || n > Left() / nMinItem) Fail(std::string("the count of ") + pszWhat + " is out of range");
        return n;
    }

private:
    std::span<const BYTE> m_in;
    std::size_t m_pos = 0;
};

// Reads the fields in the order Writer::Elem writes them, then refuses combinations that
// contradict each other. The reference is tested here only for being present or absent; its range
// is left to CheckRef.
TypeLibElem ReadElem(Reader& in)
{
    TypeLibElem e;
    e.sName = in.Text();
    e.vt = in.U16();
    e.vtElement = in.U16();
    e.nPointers = in.U8();
    e.nRef = in.U32();
    e.wParamFlags = in.U16();
    // Pointers are counted apart, so a base or element kind that is itself a pointer or an array has nothing to
    // point to.
    const auto nests = [](VARTYPE vt) { return vt == VT_PTR || vt == VT_SAFEARRAY; };
    if (e.vt == VT_PTR) in.Fail("a pointer kind without its target");
    if (e.nPointers > kMaxPointers) in.Fail("more pointers than a type has");
    if (e.vt == VT_SAFEARRAY && (e.vtElement == VT_EMPTY || nests(e.vtElement))) in.Fail("an array without its element");
    // A reference must be there exactly when a user-defined type is named, directly or as an
    // array's element: a VT_I4 has to carry kNoTypeRef, an array of VT_USERDEFINED must not.
    const bool bNamesType = e.vt == VT_USERDEFINED || (e.vt == VT_SAFEARRAY && e.vtElement == VT_USERDEFINED);
    if (bNamesType != (e.nRef != kNoTypeRef)) in.Fail("a type reference where none belongs, or none where one does");
    return e;
}

// kNoTypeRef passes, because the reading pass has already refused it where a type is needed.
// Indexes start at 0, so with 5 types the last one accepted is 4.
void CheckRef(const Reader& in, UINT nRef, std::size_t nTypes)
{
    if (nRef != kNoTypeRef && nRef >= nTypes)
        in.Fail("a reference to type " + std::to_string(nRef) + " of " + std::to_string(nTypes));
}

}  // namespace

// The order of the calls is the format: the image has no tags or offsets, so a reader finds a
// field only by having taken everything before it.
std::vector<BYTE> WriteTypeLibImage(const TypeLibData& library)
{
    Writer out;
    out.Bytes(kTypeLibImageMagic, sizeof kTypeLibImageMagic);
    out.U16(kTypeLibImageVersion);
    out.Guid(library.guid);
    out.U32(library.lcid);
    out.U16(library.wMajorVerNum);
    out.U16(library.wMinorVerNum);
    out.U16(library.wLibFlags);
    out.Text(library.sName);
    out.Text(library.sHelp);
    out.Text(library.sHelpFile);
    out.U32(static_cast<DWORD>(library.types.size()));
    for (const TypeLibType& type : library.types) {
        out.U8(static_cast<BYTE>(type.kind));
        out.Text(type.sName);
        out.Text(type.sHelp);
        out.Guid(type.guid);
        out.U16(type.wTypeFlags);
        out.U32(type.cbSize);
        out.U16(type.cbAlign);
        out.U32(static_cast<DWORD>(type.funcs.size()));
        for (const TypeLibFunc& func : type.funcs) {
            out.Text(func.sName);
            out.Text(func.sHelp);
            out.I32(func.memid);
            out.U8(static_cast<BYTE>(func.invkind));
            out.U8(static_cast<BYTE>(func.funckind));
            out.Elem(func.result);
            out.U32(static_cast<DWORD>(func.params.size()));
            for (const TypeLibElem& param : func.params) out.Elem(param);
        }
        out.U32(static_cast<DWORD>(type.vars.size()));
        for (const TypeLibVar& var : type.vars) {
            out.Text(var.sName);
            out.Text(var.sHelp);
            out.I32(var.memid);
            out.U8(static_cast<BYTE>(var.varkind));
            out.Elem(var.type);
            out.I32(var.nValue);
        }
        out.U32(static_cast<DWORD>(type.impls.size()));
        for (const TypeLibImpl& impl : type.impls) {
            out.U32(impl.nRef);
            out.I32(impl.flags);
        }
    }
    return out.Take();
}

// Fills the tree in one forward pass and checks references in a second. An exception on the way
// discards the partly filled library, so the caller gets a whole one or none.
TypeLibData ReadTypeLibImage(std::span<const BYTE> image)
{
    Reader in(image);
    // The size is tested first so that a very short input is reported as no type library image
    // rather than as one that ends early.
    if (image.size() < sizeof kTypeLibImageMagic ||
        std::memcmp(in.Take(sizeof kTypeLibImageMagic), kTypeLibImageMagic, sizeof kTypeLibImageMagic) != 0)
        in.Fail("not a type library image");
    // With 1 as the known version, 2 answers TYPE_E_UNSUPFORMAT and 0 answers TYPE_E_INVDATAREAD.
    if (const WORD wVersion = in.U16(); wVersion != kTypeLibImageVersion)
        in.Fail("format version " + std::to_string(wVersion) + " is not " + std::to_string(kTypeLibImageVersion),
                wVersion > kTypeLibImageVersion ? TYPE_E_UNSUPFORMAT : TYPE_E_INVDATAREAD);
    TypeLibData library;
    library.guid = in.Guid();
    library.lcid = in.U32();
    library.wMajorVerNum = in.U16();
    library.wMinorVerNum = in.U16();
    library.wLibFlags = in.U16();
    library.sName = in.Text();
    library.sHelp = in.Text();
    library.sHelpFile = in.Text();
    // Only the bytes left limit the number of types: at 45 bytes each, 4500 bytes allow at most
    // 100, so a damaged count is refused before resize allocates for it.
    library.types.resize(in.Count(kMinType, std::numeric_limits<DWORD>::max(), "types"));
    for (TypeLibType& type : library.types) {
        const BYTE kind = in.U8();
        // Tested while still a plain byte, so that no value outside the enumeration is cast to
        // TYPEKIND.
        if (kind >= TKIND_MAX) in.Fail("an unknown type kind");
        type.kind = static_cast<TYPEKIND>(kind);
        type.sName = in.Text();
        type.sHelp = in.Text();
        type.guid = in.Guid();
        type.wTypeFlags = in.U16();
        type.cbSize = in.U32();
        type.cbAlign = in.U16();
        type.funcs.resize(in.Count(kMinFunc, kMaxMembers, "functions"));
        for (TypeLibFunc& func : type.funcs) {
            func.sName = in.Text();
            func.sHelp = in.Text();
            func.memid = in.I32();
            const BYTE invkind = in.U8();
            // Invoke kinds are separate bits (1, 2, 4, 8), so a range test would let a combination
            // such as 3 through; each valid value is compared instead.
            if (invkind != INVOKE_FUNC && invkind != INVOKE_PROPERTYGET && invkind != INVOKE_PROPERTYPUT &&
                invkind != INVOKE_PROPERTYPUTREF)
                in.Fail("an unknown invoke kind");
            func.invkind = static_cast<INVOKEKIND>(invkind);
            const BYTE funckind = in.U8();
            // FUNC_DISPATCH is the last of its enumeration, so one comparison covers the range;
            // VAR_DISPATCH serves the variables below in the same way.
            if (funckind > FUNC_DISPATCH) in.Fail("an unknown function kind");
            func.funckind = static_cast<FUNCKIND>(funckind);
            func.result = ReadElem(in);
            func.params.resize(in.Count(kMinElem, kMaxParams, "parameters"));
            for (TypeLibElem& param : func.params) param = ReadElem(in);
        }
        type.vars.resize(in.Count(kMinVar, kMaxMembers, "variables"));
        for (TypeLibVar& var : type.vars) {
            var.sName = in.Text();
            var.sHelp = in.Text();
            var.memid = in.I32();
            const BYTE varkind = in.U8();
            if (varkind > VAR_DISPATCH) in.Fail("an unknown variable kind");
            var.varkind = static_cast<VARKIND>(varkind);
            var.type = ReadElem(in);
            var.nValue = in.I32();
        }
        type.impls.resize(in.Count(kMinImpl, kMaxMembers, "implemented types"));
        for (TypeLibImpl& impl : type.impls) {
            impl.nRef = in.U32();
            impl.flags = in.I32();
            // An element may go without a reference, but an implemented type is nothing without
            // one. CheckRef would let the marker pass, so it is refused here.
            if (impl.nRef == kNoTypeRef) in.Fail("an implemented type without its reference");
        }
    }
    if (in.Left() != 0) in.Fail("bytes follow the last type");
    // References can point forward, so they are checked once every type is known.
    const std::size_t nTypes = library.types.size();
    // The reader now stands at the end of the image, so a bad reference is reported at that
    // position; the index in the message is what identifies it.
    for (const TypeLibType& type : library.types) {
        for (const TypeLibFunc& func : type.funcs) {
            CheckRef(in, func.result.nRef, nTypes);
            for (const TypeLibElem& param : func.params) CheckRef(in, param.nRef, nTypes);
        }
        for (const TypeLibVar& var : type.vars) CheckRef(in, var.type.nRef, nTypes);
        for (const TypeLibImpl& impl : type.impls) CheckRef(in, impl.nRef, nTypes);
    }
    return library;
}

}  // namespace platform
