/*
 * Reads an IDL file and the files it imports into checked IdlFile values. ReadIdl starts the
 * recursive Read, which parses a file with Parser, reads those of its imports that are not yet in
 * the shared list, and then runs Checker on it. Parser settles syntax and attributes; Checker
 * resolves names and fills in what depends on other declarations, the interface depths and record
 * layouts. The order matters, since a file's Checker takes depths and layouts from its imports.
 * The first fault throws IdlError and ends the run.
 */
#include "control/typelib/generator/IdlParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <set>

#include "control/typelib/generator/IdlLexer.h"
#include "control/typelib/generator/NameGuid.h"

namespace typelib::idl {

namespace {

// An IDL base type and the C++ spelling that stands for it. ParseType joins two-word names with
// one blank, so a name such as "unsigned char" must be written that way here to be found.
struct Builtin {
    std::string_view sName;
    const char* pszSpelling;
};

// Checker takes a name found here as known and refuses it as the name of a new declaration. A type
// that record fields may have by value also needs a size in FieldLayout: bool and VARIANT are
// listed here but not there, so they pass as parameters and fail as plain fields.
constexpr Builtin kBuiltins[] = {
    {"void", "void"},
    {"bool", "bool"},
    {"char", "CHAR"},
    {"unsigned char", "BYTE"},
    {"short", "SHORT"},
    {"unsigned short", "USHORT"},
    {"int", "int"},
    {"unsigned int", "UINT"},
    {"long", "LONG"},
    {"unsigned long", "ULONG"},
    {"hyper", "LONGLONG"},
    {"float", "float"},
    {"double", "double"},
    {"INT_PTR", "INT_PTR"},  // pointer-sized: list positions and object hashes
    {"HRESULT", "HRESULT"},
    {"VARIANT_BOOL", "VARIANT_BOOL"},
    {"BSTR", "BSTR"},
    {"LPSTR", "LPSTR"},
    {"VARIANT", "VARIANT"},
    {"SAFEARRAY", "SAFEARRAY*"},
};

// One attribute as written, such as lcid(9) or hidden. The list is read before the declaration's
// keyword, so any name is stored here and CheckAttributes judges it later.
struct Attribute {
    std::string sName;
    // A number keeps a leading '-' in its text, and a uuid is stored as one String token without
    // surrounding blanks.
    std::vector<Token> args;
    int nLine = 0;
};

using Attributes = std::vector<Attribute>;

// The declarations that one kind of statement accepts as attributes; `args` is their argument count.
struct AttributeRule {
    std::string_view sName;
    int nArgs;
};

// A name missing from a declaration's list is an error, not ignored. StringArg, NumberArg and
// GuidArg read args[0] without a test, so the attributes they read must have the count 1 in these
// lists.
constexpr AttributeRule kLibraryAttributes[] = {{"uuid", 1}, {"version", 1}, {"lcid", 1}, {"helpfile", 1},
                                                {"helpstring", 1}, {"control", 0}};
constexpr AttributeRule kInterfaceAttributes[] = {{"uuid", 1}, {"helpstring", 1}, {"oleautomation", 0},
                                                  {"hidden", 0}, {"local", 0}, {"members", 1}};
constexpr AttributeRule kDispInterfaceAttributes[] = {{"uuid", 1}, {"helpstring", 1}, {"hidden", 0}};
constexpr AttributeRule kCoClassAttributes[] = {{"uuid", 1}, {"helpstring", 1}, {"progid", 1}, {"control", 0}};
constexpr AttributeRule kTypeAttributes[] = {{"uuid", 1}, {"helpstring", 1}};
constexpr AttributeRule kMethodAttributes[] = {{"helpstring", 1}, {"propget", 0}, {"propput", 0}, {"id", 1}};
constexpr AttributeRule kParamAttributes[] = {{"in", 0}, {"out", 0}, {"retval", 0}};
constexpr AttributeRule kCoClassEntryAttributes[] = {{"default", 0}, {"source", 0}};

// The families that a library lists its interfaces in (`family Name;` applies to the interfaces after it).
constexpr std::string_view kFamilies[] = {"Legacy", "WQ", "ZQ", "VJ"};

// A recursive-descent parser with one token of lookahead. The Parse function of a declaration
// begins behind its keyword and consumes everything through the end of the declaration.
// m_sNamespace and m_sFamily carry the surroundings down to ParseItem, which copies them into the
// Decl.
class Parser {
public:
    // The text is viewed, not copied, so it must outlive the parser; the IdlFile holds strings of
    // its own.
    Parser(std::string_view text, const std::string& sFile) : m_lex(text, sFile) { m_file.sPath = sFile; }

    IdlFile Run()
    {
        while (m_lex.Peek().kind != TokenKind::End) ParseItem(Scope::File);
        // The result is moved out, so a parser serves for one run.
        return std::move(m_file);
    }

private:
    // Where ParseItem stands, which decides what it accepts: imports, namespaces and the library
    // at File, families in Library, and typedef, native and const anywhere but in Library.
    enum class Scope { File, Namespace, Library };

    [[noreturn]] void Fail(int nLine, const std::string& sMessage) const { m_lex.Fail(nLine, sMessage); }

    // Reading sText[0] needs no length test, since a Punct token holds exactly one character.
    bool PeekPunct(char c) { return m_lex.Peek().kind == TokenKind::Punct && m_lex.Peek().sText[0] == c; }
    bool AcceptPunct(char c)
    {
        if (!PeekPunct(c)) return false;
        m_lex.Next();
        return true;
    }

    // Keywords are plain identifiers to the lexer, so a word acts as one only where the grammar
    // looks for it; a field may still be named "family".
    bool PeekWord(std::string_view word)
    {
        return m_lex.Peek().kind == TokenKind::Identifier && m_lex.Peek().sText == word;
    }

    Token Expect(TokenKind kind, const char* what)
    {
        Token token = m_lex.Next();
        if (token.kind != kind) Fail(token.nLine, std::string("expected ") + what + ", found " + Describe(token));
        return token;
    }

    void ExpectPunct(char c)
    {
        const Token token = m_lex.Next();
        if (token.kind != TokenKind::Punct || token.sText[0] != c)
            Fail(token.nLine, std::string("expected '") + c + "', found " + Describe(token));
    }

    std::string ExpectName(const char* what) { return Expect(TokenKind::Identifier, what).sText; }

    // An optional ';' after a closing brace, as MIDL allows.
    void SkipSemicolon()
    {
        if (PeekPunct(';')) m_lex.Next();
    }

    // The sign comes separately because the lexer yields '-' as a token of its own. The value is
    // built in 64 bits and negated before the range test, so -2147483648 passes although
    // 2147483648 does not. Hexadecimal is held to the same signed range: 0x7FFFFFFF passes, while
    // 0xFFFFFFFF is 4294967295 and fails.
    LONG ParseLong(const Token& token, bool bNegative)
    {
        if (token.kind != TokenKind::Number) Fail(token.nLine, "expected a number, found " + Describe(token));
        // from_chars does not accept the 0x prefix, so it is cut off. A bare "0x" is read as
        // decimal and fails at the x.
        const bool bHex = token.sText.size() > 2 && token.sText[0] == '0' && (token.sText[1] == 'x' || token.sText[1] == 'X');
        const char* first = token.sText.data() + (bHex ? 2 : 0);
        const char* last = token.sText.data() + token.sText.size();
        long long value = 0;
        const auto [ptr, ec] = std::from_chars(first, last, value, bHex ? 16 : 10);
        // The lexer lets letters and dots into a number, so a conversion that stops early, as for
        // "1.0" or "12ab", has to be refused here.
        if (ec != std::errc() || ptr != last) Fail(token.nLine, "malformed number '" + token.sText + "'");
        if (bNegative) value = -value;
        if (value < std::numeric_limits<LONG>::min() || value > std::numeric_limits<LONG>::max())
            Fail(token.nLine, "the number " + token.sText + " does not fit 32 bits");
        return static_cast<LONG>(value);
    }

    // Reads one optional list in square brackets and returns an empty one when no '[' follows;
    // "[]" itself fails, as a name is expected. The caller must pass the result to CheckAttributes
    // once it knows what the list belongs to.
    Attributes ParseAttributes()
    {
        Attributes attributes;
        if (!PeekPunct('[')) return attributes;
        m_lex.Next();
        do {
            Attribute attribute;
            const Token name = Expect(TokenKind::Identifier, "an attribute");
            attribute.sName = name.sText;
            attribute.nLine = name.nLine;
            if (PeekPunct('(')) {
                m_lex.Next();
                // The digits and dashes of a GUID would be split into odd tokens, so the raw text
                // up to ')' is taken. This works because the '(' was just consumed and nothing has
                // been peeked since; a Peek in between would break ReadRawUntil's precondition.
                if (attribute.sName == "uuid") {
                    attribute.args.push_back({TokenKind::String, m_lex.ReadRawUntil(')'), name.nLine});
                } else {
                    for (;;) {
                        Token arg = m_lex.Next();
                        // A minus is folded into the argument's text, '-' and "5" giving "-5",
                        // which NumberArg takes apart again. A second '-' stays a Punct token and
                        // fails below.
                        if (arg.kind == TokenKind::Punct && arg.sText == "-") {
                            arg = m_lex.Next();
                            arg.sText = "-" + arg.sText;
                        }
                        if (arg.kind == TokenKind::Punct || arg.kind == TokenKind::End)
                            Fail(arg.nLine, "expected an attribute argument, found " + Describe(arg));
                        attribute.args.push_back(arg);
                        if (!PeekPunct(',')) break;
                        m_lex.Next();
                    }
                }
                ExpectPunct(')');
            }
            attributes.push_back(std::move(attribute));
        } while (AcceptPunct(','));
        ExpectPunct(']');
        return attributes;
    }

    // Has to run before the argument readers are used: it makes sure that each attribute is known
    // for this declaration, has the right number of arguments and occurs once.
    template <std::size_t N>
    void CheckAttributes(const Attributes& attributes, const AttributeRule (&rules)[N], const char* what)
    {
        std::set<std::string> seen;
        for (const Attribute& attribute : attributes) {
            const auto rule = std::find_if(std::begin(rules), std::end(rules),
                                           [&](const AttributeRule& r) { return r.sName == attribute.sName; });
            if (rule == std::end(rules))
                Fail(attribute.nLine, "attribute '" + attribute.sName + "' does not apply to " + what);
            if (static_cast<int>(attribute.args.size()) != rule->nArgs)
                Fail(attribute.nLine, "attribute '" + attribute.sName + "' takes " + std::to_string(rule->nArgs) +
                                          " argument" + (rule->nArgs == 1 ? "" : "s"));
            // Find returns the first match, so without this test a second uuid or id would be
            // dropped unnoticed.
            if (!seen.insert(attribute.sName).second)
                Fail(attribute.nLine, "attribute '" + attribute.sName + "' given twice");
        }
    }

    // The result points into the given vector, so it holds only while that vector lives unchanged;
    // nullptr means that the attribute is absent.
    static const Attribute* Find(const Attributes& attributes, std::string_view sName)
    {
        const auto it = std::find_if(attributes.begin(), attributes.end(),
                                     [&](const Attribute& a) { return a.sName == sName; });
        return it == attributes.end() ? nullptr : &*it;
    }

    // An absent attribute gives an empty text and no error; a number or a bare word as the
    // argument fails.
    std::string StringArg(const Attributes& attributes, std::string_view sName)
    {
        const Attribute* attribute = Find(attributes, sName);
        if (attribute == nullptr) return {};
        if (attribute->args[0].kind != TokenKind::String)
            Fail(attribute->nLine, "attribute '" + attribute->sName + "' takes a text in double quotes");
        return attribute->args[0].sText;
    }

    // ParseLong expects bare digits and the sign apart, so "-5" becomes "5" with bNegative set, on
    // a copy of the token. An absent attribute gives nullopt, which keeps it distinct from a
    // stated 0 such as id(0).
    std::optional<LONG> NumberArg(const Attributes& attributes, std::string_view sName)
    {
        const Attribute* attribute = Find(attributes, sName);
        if (attribute == nullptr) return std::nullopt;
        Token arg = attribute->args[0];
        const bool bNegative = !arg.sText.empty() && arg.sText[0] == '-';
        if (bNegative) arg.sText.erase(0, 1);
        return ParseLong(arg, bNegative);
    }

    // nullopt stands for an absent uuid; whether that is an error or leads to a derived one is for
    // the caller to decide.
    std::optional<GUID> GuidArg(const Attributes& attributes)
    {
        const Attribute* attribute = Find(attributes, "uuid");
        if (attribute == nullptr) return std::nullopt;
        GUID guid{};
        const std::string& text = attribute->args[0].sText;
        if (!platform::ParseGUIDDigits(std::string_view(text), guid))
            Fail(attribute->nLine, "malformed uuid '" + text + "' (expected XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX)");
        return guid;
    }

    // Reads a base name, then the stars, then at most one '&'. The name is not looked up, since an
    // interface may be used before its declaration; CheckType does that later. For
    // SAFEARRAY(IStrip*) the element's name and its one pointer are stored apart, leaving
    // nPointers for stars after the bracket.
    TypeRef ParseType()
    {
        TypeRef type;
        const Token first = Expect(TokenKind::Identifier, "a type");
        type.nLine = first.nLine;
        type.sBase = first.sText;
        if (type.sBase == "unsigned") {
            const Token next = Expect(TokenKind::Identifier, "char, short, int or long after 'unsigned'");
            // Whatever word follows is joined on; a pair that kBuiltins lacks, such as "unsigned
            // float", fails in CheckType as an unknown type.
            type.sBase += " " + next.sText;
        } else if (type.sBase == "SAFEARRAY") {
            ExpectPunct('(');
            const TypeRef element = ParseType();
            // TypeRef has room for one level of element, so an array of arrays cannot be stored.
            if (element.sBase == "SAFEARRAY" || element.bReference)
                Fail(element.nLine, "'" + Spell(element) + "' is not an array element type");
            type.sElementBase = element.sBase;
            type.nElementPointers = element.nPointers;
            ExpectPunct(')');
        }
        while (AcceptPunct('*')) ++type.nPointers;
        type.bReference = AcceptPunct('&');
        return type;
    }

    // Reads one statement and, for a declaration, appends it to m_file.decls. Imports, namespaces
    // and families are told apart by their first word and return before attributes are read, so
    // they cannot carry any. The library is handled apart too; its members come back here with
    // Scope::Library.
    void ParseItem(Scope scope)
    {
        const Token& peek = m_lex.Peek();
        // Copied now, because peek refers to the lexer's waiting token, which the next call of
        // Next removes.
        const int nLine = peek.nLine;
        if (peek.kind == TokenKind::Identifier && (peek.sText == "import" || peek.sText == "cpp_include")) {
            const std::string keyword = m_lex.Next().sText;
            if (scope != Scope::File) Fail(nLine, "'" + keyword + "' belongs at the top of the file");
            const std::string path = Expect(TokenKind::String, "a file name in double quotes").sText;
            ExpectPunct(';');
            if (keyword == "import")
                m_file.imports.push_back({path, nLine});
            else
                m_file.cppIncludes.push_back(path);
            return;
        }
        if (PeekWord("namespace")) {
            m_lex.Next();
            if (scope != Scope::File) Fail(nLine, "a namespace cannot be nested or sit inside the library");
            // Applies to the declarations up to the closing brace and is cleared there. Namespaces
            // do not nest, so no outer name has to be restored.
            m_sNamespace = ExpectName("a namespace name");
            ExpectPunct('{');
            while (!PeekPunct('}')) {
                // An unclosed block would fail in ParseItem as well, but on the last line; this
                // names the line where the block opened.
                if (m_lex.Peek().kind == TokenKind::End) Fail(nLine, "namespace '" + m_sNamespace + "' not closed");
                ParseItem(Scope::Namespace);
            }
            m_lex.Next();
            m_sNamespace.clear();
            return;
        }
        if (PeekWord("family")) {
            m_lex.Next();
            if (scope != Scope::Library) Fail(nLine, "a family belongs inside the library");
            const Token name = Expect(TokenKind::Identifier, "a family name");
            if (std::find(std::begin(kFamilies), std::end(kFamilies), name.sText) == std::end(kFamilies))
                Fail(name.nLine, "unknown family '" + name.sText + "' (Legacy, WQ, ZQ or VJ)");
            m_sFamily = name.sText;
            ExpectPunct(';');
            return;
        }
        const Attributes attributes = ParseAttributes();
        const Token keyword = Expect(TokenKind::Identifier, "a declaration");
        const std::string& kw = keyword.sText;
        if (kw == "library") {
            if (scope != Scope::File) Fail(keyword.nLine, "the library belongs at the top level of the file");
            ParseLibrary(attributes, keyword.nLine);
            return;
        }
        Decl decl;
        decl.nLine = keyword.nLine;
        decl.sNamespace = m_sNamespace;
        decl.bInLibrary = scope == Scope::Library;
        if (kw == "enum") {
            CheckAttributes(attributes, kTypeAttributes, "an enumeration");
            ParseEnum(decl);
        } else if (kw == "struct") {
            CheckAttributes(attributes, kTypeAttributes, "a record");
            ParseRecord(decl);
        } else if (kw == "interface") {
            CheckAttributes(attributes, kInterfaceAttributes, "an interface");
            ParseInterface(decl, attributes);
        } else if (kw == "dispinterface") {
            CheckAttributes(attributes, kDispInterfaceAttributes, "a dispinterface");
            ParseDispInterface(decl, attributes);
        } else if (kw == "coclass") {
            CheckAttributes(attributes, kCoClassAttributes, "a co-class");
            ParseCoClass(decl, attributes);
        } else if (kw == "typedef" || kw == "native" || kw == "const") {
            if (scope == Scope::Library)
                Fail(keyword.nLine, "'" + kw + "' declares C++ names only; place it outside the library");
            if (!attributes.empty()) Fail(keyword.nLine, "'" + kw + "' takes no attributes");
            if (kw == "typedef")
                ParseTypedef(decl);
            else if (kw == "const")
                ParseConst(decl);
            else
                ParseNative(decl);
        } else {
            Fail(keyword.nLine, "expected a declaration, found " + Describe(keyword));
        }
        decl.sHelp = StringArg(attributes, "helpstring");
        // The other kinds that take a uuid read it in their own Parse function, where a missing
        // one can be an error.
        if (decl.kind == DeclKind::Enum || decl.kind == DeclKind::Record) decl.guid = GuidArg(attributes);
        if (decl.bInLibrary && decl.kind != DeclKind::ForwardInterface) {
            if (decl.kind == DeclKind::Interface) decl.sFamily = m_sFamily;
            // An enumeration, record, interface or dispinterface of the library may leave out its
            // uuid and gets one made from the library's uuid and its own name. Forward
            // declarations are passed over, as the full declaration carries the identifier. A
            // co-class always has one by now, since ParseCoClass demands it.
            if (!decl.guid) {
                decl.guid = NameGuid(m_file.library->guid, decl.sName);
                decl.bDerivedGuid = true;
            }
        }
        m_file.decls.push_back(std::move(decl));
    }

    // Reads the values of the attributes and then the members in braces. uuid and version are
    // required; the other attributes default to zero, empty or false.
    void ParseLibrary(const Attributes& attributes, int nLine)
    {
        if (m_file.library) Fail(nLine, "a file holds one library");
        CheckAttributes(attributes, kLibraryAttributes, "a library");
        Library library;
        library.nLine = nLine;
        library.sName = ExpectName("the library's name");
        const std::optional<GUID> guid = GuidArg(attributes);
        if (!guid) Fail(nLine, "library '" + library.sName + "' needs a uuid");
        library.guid = *guid;
        const Attribute* version = Find(attributes, "version");
        if (version == nullptr) Fail(nLine, "library '" + library.sName + "' needs a version");
        const std::string& text = version->args[0].sText;
        const std::size_t dot = text.find('.');
        // Reads one part as a number of at most 65535 and insists that all its text is used.
        // "1.2.3" splits at the first dot into "1" and "2.3", and the second part fails because
        // reading stops at its dot.
        const auto readPart = [&](std::string_view part) {
            unsigned value = 0;
            const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value > 0xFFFF)
                Fail(version->nLine, "malformed version '" + text + "' (expected major.minor)");
            return static_cast<WORD>(value);
        };
        library.wMajorVersion = readPart(std::string_view(text).substr(0, dot));
        // A version without a dot has the minor part 0, so "3" means 3.0, while "3." fails on its
        // empty second part.
        library.wMinorVersion = dot == std::string::npos ? 0 : readPart(std::string_view(text).substr(dot + 1));
        library.lcid = static_cast<DWORD>(NumberArg(attributes, "lcid").value_or(0));
        library.sHelpFile = StringArg(attributes, "helpfile");
        library.sHelp = StringArg(attributes, "helpstring");
        library.bControl = Find(attributes, "control") != nullptr;
        // Has to be stored before the members are read, since ParseItem takes the library's uuid
        // from m_file to derive theirs.
        m_file.library = library;
        ExpectPunct('{');
        while (!PeekPunct('}')) {
            if (m_lex.Peek().kind == TokenKind::End) Fail(nLine, "library '" + library.sName + "' not closed");
            ParseItem(Scope::Library);
        }
        m_lex.Next();
        SkipSemicolon();
    }

    // Enumerators without a value count on from the one before, starting at 0: A, B = 5, C gives
    // 0, 5 and 6. A comma after the last one is accepted.
    void ParseEnum(Decl& decl)
    {
        decl.kind = DeclKind::Enum;
        decl.sName = ExpectName("the enumeration's name");
        ExpectPunct('{');
        LONG nNext = 0;
        while (!PeekPunct('}')) {
            EnumValue value;
            const Token name = Expect(TokenKind::Identifier, "an enumerator");
            value.sName = name.sText;
            value.nValue = nNext;
            if (PeekPunct('=')) {
                m_lex.Next();
                const bool bNegative = AcceptPunct('-');
                value.nValue = ParseLong(m_lex.Next(), bNegative);
            }
            // Counting on from 2147483647 would overflow, so this value has to be the last, with
            // '}' right behind it.
            if (value.nValue == std::numeric_limits<LONG>::max() && !PeekPunct('}'))
                Fail(name.nLine, "the enumerator after '" + value.sName + "' would not fit 32 bits");
            // The test avoids the signed overflow of 2147483647 + 1; the 2147483647 then left in
            // nNext is not used, as the list ends there.
            nNext = value.nValue + (value.nValue < std::numeric_limits<LONG>::max() ? 1 : 0);
            decl.values.push_back(value);
            if (!PeekPunct('}')) ExpectPunct(',');
        }
        m_lex.Next();
        ExpectPunct(';');
    }

    // Each field ends with its own ';' and has at most one array length. The layout is left to
    // Checker, because a field may name an enumeration or record from an import.
    void ParseRecord(Decl& decl)
    {
        decl.kind = DeclKind::Record;
        decl.sName = ExpectName("the record's name");
        ExpectPunct('{');
        while (!PeekPunct('}')) {
            Field field;
            field.type = ParseType();
            field.sName = ExpectName("a field name");
            if (PeekPunct('[')) {
                m_lex.Next();
                const Token count = m_lex.Next();
                field.nArray = ParseLong(count, false);
                // Zero is refused because nArray == 0 marks a single value. A minus sign does not
                // get this far, as ParseLong accepts only a number token.
                if (field.nArray <= 0) Fail(count.nLine, "an array field needs a positive length");
                ExpectPunct(']');
            }
            ExpectPunct(';');
            decl.fields.push_back(std::move(field));
        }
        m_lex.Next();
        ExpectPunct(';');
    }

    // Reads the list with both brackets; "()" and "(void)" both give no parameters.
    std::vector<Param> ParseParams()
    {
        std::vector<Param> params;
        ExpectPunct('(');
        while (!PeekPunct(')')) {
            const Attributes attributes = ParseAttributes();
            CheckAttributes(attributes, kParamAttributes, "a parameter");
            Param param;
            param.bIn = Find(attributes, "in") != nullptr;
            param.bOut = Find(attributes, "out") != nullptr;
            param.bRetval = Find(attributes, "retval") != nullptr;
            param.type = ParseType();
            // Plain void means an empty list only when it stands alone and without attributes. In
            // "(void x)" it is read as a parameter's type, which CheckType refuses later.
            const bool bVoidList = param.type.sBase == "void" && param.type.nPointers == 0 && !param.type.bReference;
            if (bVoidList && params.empty() && attributes.empty() && PeekPunct(')')) break;  // "(void)"
            param.sName = ExpectName("a parameter name");
            params.push_back(std::move(param));
            if (!PeekPunct(')')) ExpectPunct(',');
        }
        m_lex.Next();
        return params;
    }

    // bWithParams is false for a dispinterface's property, whose name is followed directly by ';'.
    // Whether an id is required, or propget clashes with propput, is left to Checker.
    Method ParseMember(bool bWithParams)
    {
        const Attributes attributes = ParseAttributes();
        CheckAttributes(attributes, kMethodAttributes, "a member");
        Method method;
        method.result = ParseType();
        method.nLine = method.result.nLine;
        method.sName = ExpectName("a member name");
        if (bWithParams) method.params = ParseParams();
        ExpectPunct(';');
        method.bPropGet = Find(attributes, "propget") != nullptr;
        method.bPropPut = Find(attributes, "propput") != nullptr;
        method.nDispId = NumberArg(attributes, "id");
        method.sHelp = StringArg(attributes, "helpstring");
        return method;
    }

    // A ';' right behind the name makes this a forward declaration, which has no base, members or
    // uuid. Otherwise a base is required, so an interface at the top of a chain has to name
    // IUnknown.
    void ParseInterface(Decl& decl, const Attributes& attributes)
    {
        decl.sName = ExpectName("the interface's name");
        if (PeekPunct(';')) {
            m_lex.Next();
            if (!attributes.empty()) Fail(decl.nLine, "a forward declaration takes no attributes");
            decl.kind = DeclKind::ForwardInterface;
            return;
        }
        decl.kind = DeclKind::Interface;
        decl.guid = GuidArg(attributes);
        if (!decl.guid && !decl.bInLibrary) Fail(decl.nLine, "interface '" + decl.sName + "' needs a uuid");
        decl.bOleAutomation = Find(attributes, "oleautomation") != nullptr;
        decl.bHidden = Find(attributes, "hidden") != nullptr;
        decl.bLocal = Find(attributes, "local") != nullptr;
        if (const std::optional<LONG> members = NumberArg(attributes, "members")) decl.nStatedMembers = *members;
        ExpectPunct(':');
        decl.sBase = ExpectName("the base interface");
        ExpectPunct('{');
        while (!PeekPunct('}')) {
            if (m_lex.Peek().kind == TokenKind::End) Fail(decl.nLine, "interface '" + decl.sName + "' not closed");
            decl.methods.push_back(ParseMember(true));
        }
        m_lex.Next();
        ExpectPunct(';');
    }

    // Unlike an interface, a dispinterface names no base. Its headings may repeat, and each
    // switches how the members after it are read: properties without a parameter list, methods
    // with one.
    void ParseDispInterface(Decl& decl, const Attributes& attributes)
    {
        decl.kind = DeclKind::DispInterface;
        decl.sName = ExpectName("the dispinterface's name");
        decl.guid = GuidArg(attributes);
        if (!decl.guid && !decl.bInLibrary) Fail(decl.nLine, "dispinterface '" + decl.sName + "' needs a uuid");
        decl.bHidden = Find(attributes, "hidden") != nullptr;
        ExpectPunct('{');
        // The sections in either order; the members keep the order they are declared in.
        bool bProperties = false;
        bool bSection = false;
        while (!PeekPunct('}')) {
            if (m_lex.Peek().kind == TokenKind::End) Fail(decl.nLine, "dispinterface '" + decl.sName + "' not closed");
            // Tested ahead of ParseMember, which would otherwise take the heading for the name of
            // a type.
            if (PeekWord("properties") || PeekWord("methods")) {
                bProperties = m_lex.Next().sText == "properties";
                bSection = true;
                ExpectPunct(':');
                continue;
            }
            if (!bSection) Fail(m_lex.Peek().nLine, "expected 'properties:' or 'methods:', found " + Describe(m_lex.Peek()));
            Method member = ParseMember(!bProperties);
            member.bProperty = bProperties;
            decl.methods.push_back(std::move(member));
        }
        m_lex.Next();
        ExpectPunct(';');
    }

    // Entries are stored as names and resolved by Checker. A uuid is required even inside the
    // library, where the other kinds can get a derived one.
    void ParseCoClass(Decl& decl, const Attributes& attributes)
    {
        decl.kind = DeclKind::CoClass;
        decl.sName = ExpectName("the co-class's name");
        decl.guid = GuidArg(attributes);
        if (!decl.guid) Fail(decl.nLine, "co-class '" + decl.sName + "' needs a uuid");
        decl.sProgID = StringArg(attributes, "progid");
        decl.bControl = Find(attributes, "control") != nullptr;
        ExpectPunct('{');
        while (!PeekPunct('}')) {
            const Attributes entryAttributes = ParseAttributes();
            CheckAttributes(entryAttributes, kCoClassEntryAttributes, "a co-class entry");
            const Token keyword = Expect(TokenKind::Identifier, "'interface' or 'dispinterface'");
            // The two words are accepted alike and not stored; Checker goes by the kind of the
            // symbol that the entry names.
            if (keyword.sText != "interface" && keyword.sText != "dispinterface")
                Fail(keyword.nLine, "expected 'interface' or 'dispinterface', found " + Describe(keyword));
            CoClassEntry entry;
            entry.nLine = keyword.nLine;
            entry.sName = ExpectName("an interface name");
            entry.bDefault = Find(entryAttributes, "default") != nullptr;
            entry.bSource = Find(entryAttributes, "source") != nullptr;
            ExpectPunct(';');
            decl.coclassInterfaces.push_back(entry);
        }
        m_lex.Next();
        ExpectPunct(';');
    }

    // The target comes before the new name, as in C++: "typedef long Handle;" gives the aliased
    // type long and the name Handle.
    void ParseTypedef(Decl& decl)
    {
        decl.kind = DeclKind::Typedef;
        decl.aliased = ParseType();
        decl.sName = ExpectName("the new type name");
        ExpectPunct(';');
    }

    // const Type Name = number or enumerator;
    void ParseConst(Decl& decl)
    {
        decl.kind = DeclKind::Const;
        decl.aliased = ParseType();
        decl.sName = ExpectName("the constant's name");
        ExpectPunct('=');
        // A minus is accepted before a number only. Numbers are stored in decimal, so 0x10 becomes
        // "16" and -0x10 becomes "-16".
        const bool bNegative = AcceptPunct('-');
        const Token value = m_lex.Next();
        if (value.kind == TokenKind::Number)
            decl.sConstValue = std::to_string(ParseLong(value, bNegative));
        else if (value.kind == TokenKind::Identifier && !bNegative)
            decl.sConstValue = value.sText;
        else
            Fail(value.nLine, "expected a number or an enumerator, found " + Describe(value));
        ExpectPunct(';');
    }

    // Makes a C++ type known by name so that other declarations can use it. An enum must state its
    // underlying type; with none of the three words in front, the keyword stays empty.
    void ParseNative(Decl& decl)
    {
        decl.kind = DeclKind::Native;
        if (PeekWord("class") || PeekWord("struct") || PeekWord("enum")) decl.sNativeKeyword = m_lex.Next().sText;
        decl.sName = ExpectName("the C++ type name");
        if (decl.sNativeKeyword == "enum") {
            ExpectPunct(':');
            // Kept in the IDL's spelling, for example "unsigned char" and not BYTE.
            decl.sNativeUnderlying = Spell(ParseType());
        }
        ExpectPunct(';');
    }

    IdlLexer m_lex;
    IdlFile m_file;
    std::string m_sNamespace;
    std::string m_sFamily;
};

// What a name stands for when another declaration uses it.
struct Symbol {
    DeclKind kind;
    // Stays 0 for symbols that are not interfaces, and for an interface until its declaration has
    // been checked.
    int nDepth = 0;
    bool bComplete = true;  // an interface with its members, usable as a base
    // 0 for IUnknown and for imported names, which have no line in this file; Declare then leaves
    // the line out of its message.
    int nLine = 0;
};

// Checks one file against what it and its imports declare.
class Checker {
public:
    // IUnknown is known without a declaration and ends every chain of bases at depth 0. Imported
    // names come in with the depths and layouts that their own Checker has already worked out.
    Checker(IdlFile& file, const std::vector<IdlFile>& imported) : m_file(file)
    {
        m_symbols.emplace("IUnknown", Symbol{DeclKind::Interface, 0, true, 0});
        for (const IdlFile& other : imported)
            for (const Decl& decl : other.decls) {
                const bool bForward = decl.kind == DeclKind::ForwardInterface;
                // A forward declaration is entered as an incomplete interface, which can be used
                // by pointer but not as a base.
                const Symbol symbol{bForward ? DeclKind::Interface : decl.kind, decl.nDepth, !bForward, 0};
                const auto [it, inserted] = m_symbols.emplace(decl.sName, symbol);
                // A full declaration replaces an earlier entry, such as a forward one from another
                // file, while a forward declaration leaves a complete entry alone.
                if (!inserted && !bForward) it->second = symbol;
                for (const EnumValue& value : decl.values) m_enumerators.insert(value.sName);
                if (decl.kind == DeclKind::Record) m_layouts[decl.sName] = decl.layout;
            }
    }

    // Makes two passes: the first enters the interface names as incomplete symbols, the second
    // checks the declarations in source order and completes them.
    void Run()
    {
        // Interfaces may be named before their declaration (C++ sees them declared ahead); nothing else may.
        for (const Decl& decl : m_file.decls) {
            if (decl.kind != DeclKind::Interface && decl.kind != DeclKind::ForwardInterface) continue;
            if (BuiltinSpelling(decl.sName) != nullptr) Fail(decl.nLine, "'" + decl.sName + "' is a built-in type");
            const auto found = m_symbols.find(decl.sName);
            if (found != m_symbols.end() && found->second.kind != DeclKind::Interface)
                Fail(decl.nLine, "'" + decl.sName + "' is declared twice");
            // emplace keeps an existing entry, so a forward and a full declaration share one
            // symbol. An imported interface stays complete, and Check therefore reports it as
            // declared twice if this file defines it again.
            m_symbols.emplace(decl.sName, Symbol{DeclKind::Interface, 0, false, decl.nLine});
        }
        // Covers this file alone, with the library's own uuid and the derived ones; uuids of
        // imported files are not compared.
        std::vector<std::pair<GUID, int>> seenGuids;
        if (m_file.library) seenGuids.emplace_back(m_file.library->guid, m_file.library->nLine);
        for (Decl& decl : m_file.decls) {
            if (decl.guid) {
                const auto it = std::find_if(seenGuids.begin(), seenGuids.end(),
                                             [&](const auto& seen) { return seen.first == *decl.guid; });
                if (it != seenGuids.end())
                    Fail(decl.nLine, "the uuid of '" + decl.sName + "' repeats the one on line " + std::to_string(it->second));
                seenGuids.emplace_back(*decl.guid, decl.nLine);
            }
            Check(decl);
        }
    }

private:
    [[noreturn]] void Fail(int nLine, const std::string& sMessage) const { throw IdlError(m_file.sPath, nLine, sMessage); }

    // Enters a name of any kind but an interface, which Run has entered already. The key is the
    // bare name without its namespace, so two declarations of one name clash even in different
    // namespaces, and imported names count too.
    void Declare(const Decl& decl)
    {
        if (BuiltinSpelling(decl.sName) != nullptr) Fail(decl.nLine, "'" + decl.sName + "' is a built-in type");
        const auto [it, inserted] = m_symbols.emplace(decl.sName, Symbol{decl.kind, 0, true, decl.nLine});
        if (!inserted) {
            const int nFirst = it->second.nLine;
            Fail(decl.nLine, "'" + decl.sName + "' is declared twice" +
                                 (nFirst > 0 ? " (first on line " + std::to_string(nFirst) + ")" : ""));
        }
    }

    // A type in use: known, and passed in a form that C++ and COM accept.
    void CheckType(const TypeRef& type, bool bLocal, bool bResult)
    {
        const std::string shown = "'" + Spell(type) + "'";
        if (type.bReference && !bLocal) Fail(type.nLine, shown + ": references belong to local interfaces only");
        if (type.sBase == "SAFEARRAY") {
            // The element is checked as a type of its own. If IStrip is an interface,
            // SAFEARRAY(IStrip) fails because it lacks the pointer, and SAFEARRAY(void) fails as
            // plain void.
            TypeRef element;
            element.sBase = type.sElementBase;
            element.nPointers = type.nElementPointers;
            element.nLine = type.nLine;
            CheckType(element, bLocal, false);
            return;
        }
        if (type.sBase == "void") {
            // Plain void is valid as a result only, while void* passes anywhere.
            if (type.nPointers == 0 && !bResult) Fail(type.nLine, "'void' is not a parameter or field type");
            return;
        }
        // Built-in types have no entry in m_symbols, so they have to leave before the lookup.
        if (BuiltinSpelling(type.sBase) != nullptr) return;
        const auto it = m_symbols.find(type.sBase);
        if (it == m_symbols.end()) Fail(type.nLine, "unknown type '" + type.sBase + "'");
        // A reference to an interface passes here; one outside a local interface, typedef or
        // constant was already refused above.
        if (it->second.kind == DeclKind::Interface && type.nPointers == 0 && !type.bReference)
            Fail(type.nLine, "interface '" + type.sBase + "' is passed by pointer only");
        if (it->second.kind == DeclKind::CoClass || it->second.kind == DeclKind::DispInterface)
            Fail(type.nLine, "'" + type.sBase + "' is not a type");
    }

    // Serves interfaces and dispinterfaces alike. bLocal decides whether references are allowed,
    // and dispinterfaces pass false.
    void CheckMethods(const Decl& decl, const std::vector<Method>& methods, bool bLocal)
    {
        std::set<std::string> names;
        for (const Method& method : methods) {
            if (!names.insert(method.sName).second)
                Fail(method.nLine, "'" + decl.sName + "' has two members named '" + method.sName + "'");
            if (method.bPropGet && method.bPropPut)
                Fail(method.nLine, "'" + method.sName + "' cannot be both propget and propput");
            CheckType(method.result, bLocal, true);
            std::set<std::string> paramNames;
            for (std::size_t i = 0; i < method.params.size(); ++i) {
                const Param& param = method.params[i];
                if (!paramNames.insert(param.sName).second)
                    Fail(param.type.nLine, "'" + method.sName + "' has two parameters named '" + param.sName + "'");
                CheckType(param.type, bLocal, false);
                // SAFEARRAY needs no star of its own, because its C++ spelling, SAFEARRAY*, is
                // already a pointer.
                if (param.bOut && param.type.nPointers == 0 && param.type.sBase != "SAFEARRAY")
                    Fail(param.type.nLine, "[out] parameter '" + param.sName + "' must be a pointer");
                // With three parameters, [retval] is accepted at i = 2 only, and there only
                // together with [out]; so a method cannot have two of them.
                if (param.bRetval && (!param.bOut || i + 1 != method.params.size()))
                    Fail(param.type.nLine, "[retval] parameter '" + param.sName + "' must be [out] and come last");
            }
        }
    }

    // Completes the declaration as well as testing it: an interface's nDepth and a record's layout
    // are written here. Where Declare stands among the type checks decides whether a declaration
    // may refer to itself.
    void Check(Decl& decl)
    {
        switch (decl.kind) {
        case DeclKind::ForwardInterface: return;
        case DeclKind::Enum:
            Declare(decl);
            // Enumerator names share one set across this file and its imports, so two enumerations
            // cannot both have an enumerator of the same name.
            for (const EnumValue& value : decl.values)
                if (!m_enumerators.insert(value.sName).second)
                    Fail(decl.nLine, "enumerator '" + value.sName + "' is declared twice");
            return;
        case DeclKind::Record: {
            std::set<std::string> names;
            for (const Field& field : decl.fields) {
                if (!names.insert(field.sName).second)
                    Fail(field.type.nLine, "record '" + decl.sName + "' has two fields named '" + field.sName + "'");
                // Fields are checked before the record is declared, so a record that names itself,
                // even by pointer, fails as an unknown type.
                CheckType(field.type, false, false);
            }
            Declare(decl);
            decl.layout = RecordLayout(decl);
            // Kept so that later records can hold this one as a field.
            m_layouts[decl.sName] = decl.layout;
            return;
        }
        case DeclKind::Interface: {
            const auto base = m_symbols.find(decl.sBase);
            if (base == m_symbols.end() || base->second.kind != DeclKind::Interface)
                Fail(decl.nLine, "base '" + decl.sBase + "' of '" + decl.sName + "' is not an interface");
            // An incomplete base has no depth yet, and the member ids are built from the depth. An
            // interface that names itself as its base fails here as well.
            if (!base->second.bComplete)
                Fail(decl.nLine, "base '" + decl.sBase + "' of '" + decl.sName + "' must be declared before it");
            // IUnknown has 0, so an interface directly below it gets 1 and one derived from that
            // gets 2. With depth 1, MemberId gives the first method 0x60010000.
            decl.nDepth = base->second.nDepth + 1;
            CheckMethods(decl, decl.methods, decl.bLocal);
            if (decl.nStatedMembers && *decl.nStatedMembers < static_cast<int>(decl.methods.size()))
                Fail(decl.nLine, "'" + decl.sName + "' declares " + std::to_string(decl.methods.size()) +
                                     " members but states " + std::to_string(*decl.nStatedMembers));
            // Run's first pass has made sure that this entry exists. It is completed after the
            // members are checked, which does not stop them from taking pointers to their own
            // interface, since CheckType accepts an incomplete one.
            Symbol& symbol = m_symbols[decl.sName];
            if (symbol.bComplete) Fail(decl.nLine, "interface '" + decl.sName + "' is declared twice");
            symbol = Symbol{DeclKind::Interface, decl.nDepth, true, decl.nLine};
            return;
        }
        case DeclKind::DispInterface: {
            Declare(decl);
            std::set<LONG> ids;
            for (const Method& member : decl.methods) {
                // Ids are not assigned automatically, so each member has to state its own.
                // Properties and methods share one set of ids.
                if (!member.nDispId) Fail(member.nLine, "member '" + member.sName + "' needs an id(...)");
                if (!ids.insert(*member.nDispId).second)
                    Fail(member.nLine, "dispatch id " + std::to_string(*member.nDispId) + " is used twice");
            }
            CheckMethods(decl, decl.methods, false);
            return;
        }
        case DeclKind::CoClass: {
            Declare(decl);
            // Index 0 counts the defaults among the plain interfaces and index 1 those among the
            // sources, since a co-class may have one of each. Having none is accepted.
            int nDefaults[2] = {0, 0};
            for (const CoClassEntry& entry : decl.coclassInterfaces) {
                const auto it = m_symbols.find(entry.sName);
                if (it == m_symbols.end() ||
                    (it->second.kind != DeclKind::Interface && it->second.kind != DeclKind::DispInterface))
                    Fail(entry.nLine, "'" + entry.sName + "' is not an interface");
                if (entry.bDefault && ++nDefaults[entry.bSource] > 1)
                    Fail(entry.nLine, std::string("co-class '") + decl.sName + "' has two default " +
                                          (entry.bSource ? "sources" : "interfaces"));
            }
            return;
        }
        // The aliased type is checked first, so a typedef cannot refer to itself. References are
        // allowed here as in a local interface.
        case DeclKind::Typedef: CheckType(decl.aliased, true, false); Declare(decl); return;
        case DeclKind::Native: Declare(decl); return;
        case DeclKind::Const:
            CheckType(decl.aliased, true, false);
            if (!decl.sConstValue.empty() && !std::isdigit(static_cast<unsigned char>(decl.sConstValue.back())) &&
                m_enumerators.count(decl.sConstValue) == 0)
                Fail(decl.nLine, "'" + decl.sConstValue + "' is not an enumerator");
            Declare(decl);
            return;
        }
    }

    // The layout of a field's type: natural alignment, COM's long 32 bits, pointers 4 bytes on the original
    // platform and as wide as this build's.
    Layout FieldLayout(const TypeRef& type)
    {
        // For types whose size does not depend on the pointer width: both columns are equal, and
        // the alignment is the size itself.
        const auto fixed = [](int nSize) { return Layout{{nSize, nSize}, {nSize, nSize}}; };
        const int nPointer = static_cast<int>(sizeof(void*));
        // Tested first, so a pointer counts as a pointer whatever it points to, and its base needs
        // no layout.
        if (type.nPointers > 0 || type.sBase == "SAFEARRAY" || type.sBase == "BSTR" || type.sBase == "LPSTR" ||
            type.sBase == "INT_PTR")
            return Layout{{4, nPointer}, {4, nPointer}};
        // Keyed by the IDL names, as in kBuiltins. A type found neither here nor among the
        // enumerations or records fails at the end, as VARIANT, typedefs and natives do when held
        // by value.
        static const std::map<std::string, int, std::less<>> kSizes = {
            {"char", 1},  {"unsigned char", 1}, {"short", 2},        {"unsigned short", 2}, {"int", 4},
            {"unsigned int", 4}, {"long", 4}, {"unsigned long", 4}, {"hyper", 8}, {"float", 4},
            {"double", 8}, {"VARIANT_BOOL", 2}, {"HRESULT", 4}};
        if (const auto it = kSizes.find(type.sBase); it != kSizes.end()) return fixed(it->second);
        const auto symbol = m_symbols.find(type.sBase);
        if (symbol != m_symbols.end() && symbol->second.kind == DeclKind::Enum) return fixed(4);
        // A nested record brings its alignment along with its size. Its layout is already final,
        // since a record can only name records declared before it.
        if (const auto it = m_layouts.find(type.sBase); it != m_layouts.end()) return it->second;
        Fail(type.nLine, "'" + Spell(type) + "' has no fixed layout in a record");
    }

    // Works out both pointer widths side by side. For a short, a BSTR and a long, column 0 goes
    // from 2, padded to 4, to 8 and then 12. With 8-byte pointers, column 1 goes from 2, padded to
    // 8, to 16 and then 20, and the end is padded to 24.
    Layout RecordLayout(const Decl& decl)
    {
        Layout record;
        for (const Field& field : decl.fields) {
            const Layout one = FieldLayout(field.type);
            // An array multiplies the size but not the alignment: char[3] adds 3 bytes at
            // alignment 1.
            const int nCount = field.nArray > 0 ? field.nArray : 1;
            for (int p = 0; p < 2; ++p) {
                // Rounds the offset up to the field's alignment: (2 + 4 - 1) / 4 * 4 is 4. An
                // offset that is already aligned stays as it is.
                record.nSize[p] = (record.nSize[p] + one.nAlign[p] - 1) / one.nAlign[p] * one.nAlign[p];
                record.nSize[p] += one.nSize[p] * nCount;
                record.nAlign[p] = std::max(record.nAlign[p], one.nAlign[p]);
            }
        }
        // The total becomes a multiple of the strictest alignment, so that the elements of an
        // array of such records stay aligned. A record without fields keeps size 0.
        for (int p = 0; p < 2; ++p)
            record.nSize[p] = (record.nSize[p] + record.nAlign[p] - 1) / record.nAlign[p] * record.nAlign[p];
        return record;
    }

    IdlFile& m_file;
    std::map<std::string, Symbol> m_symbols;
    // Held apart from m_symbols, so an enumerator may have the same name as a type.
    std::set<std::string> m_enumerators;
    std::map<std::string, Layout> m_layouts;  // records
};

// The slash is kept so that an import's path can be appended directly: "a/b.idl" gives "a/", and a
// path without a slash gives an empty folder.
std::string FolderOf(const std::string& sPath)
{
    const std::size_t slash = sPath.find_last_of('/');
    return slash == std::string::npos ? std::string() : sPath.substr(0, slash + 1);
}

// Reads sPath after the files it imports (depth first); every file read is appended to `read` once, and each is
// checked against the files read before it.
IdlFile Read(const std::string& sPath, const SourceLoader& load, std::vector<IdlFile>& read,
             std::vector<std::string>& chain, const std::string& sImporter, int nImportLine)
{
    // chain holds the files whose imports are being read at this moment, from the first file down.
    // Meeting one of them again is a cycle, which would recurse without end. Paths are compared as
    // text.
    if (std::find(chain.begin(), chain.end(), sPath) != chain.end())
        throw IdlError(sImporter, nImportLine, "'" + sPath + "' imports itself");
    const std::optional<std::string> text = load(sPath);
    if (!text) {
        if (sImporter.empty()) throw IdlError(sPath, 0, "cannot read the file");
        throw IdlError(sImporter, nImportLine, "cannot read imported file '" + sPath + "'");
    }
    // The parser views *text, which lives until this call ends; the IdlFile it returns does not
    // refer to it.
    IdlFile file = Parser(*text, sPath).Run();
    chain.push_back(sPath);
    for (const Import& import : file.imports) {
        const std::string sImportPath = FolderOf(sPath) + import.sPath;
        // A file imported along two ways is read once. If a imports b and c, and both import d,
        // the list becomes d, b, c.
        const bool bDone = std::any_of(read.begin(), read.end(), [&](const IdlFile& f) { return f.sPath == sImportPath; });
        if (!bDone) {
            // The import comes back already checked and is appended after its own imports, so a
            // file in the list stands behind those it depends on.
            IdlFile imported = Read(sImportPath, load, read, chain, sPath, import.nLine);
            read.push_back(std::move(imported));
        }
    }
    chain.pop_back();
    // Has to wait until the imports are in the list. The checker sees the whole list, so names
    // from imports of imports, and from files read earlier by another way, are known too.
    Checker(file, read).Run();
    // The file does not enter the list here; an importing call appends it, and the first file goes
    // straight back to ReadIdl.
    return file;
}

}  // namespace

// Returns nullptr for a name that is not built in, which Checker uses as its test. The spelling is
// a string literal, so it stays valid and is not to be freed.
const char* BuiltinSpelling(std::string_view sName)
{
    for (const Builtin& builtin : kBuiltins)
        if (builtin.sName == sName) return builtin.pszSpelling;
    return nullptr;
}

// Both lists live for this call only. The imported files are dropped at the end, and the named
// file is returned with its depths and layouts filled in.
IdlFile ReadIdl(const std::string& sPath, const SourceLoader& load)
{
    std::vector<IdlFile> read;
    std::vector<std::string> chain;
    return Read(sPath, load, read, chain, {}, 0);
}

}  // namespace typelib::idl
