#pragma once
// The XML persistence context: one code path per object stores it into and loads it from an XML document,
// the same calls running in both directions (IsStoring tells which).
//
// The context stands in an element, initially the one it is made on. PersistElement enters a named child
// (creating it when storing) and PopElement leaves it again, in stack order; the context never leaves the
// element it was made on.
//
// Storing into a stream (platform/xml/XmlStreamWriter.h) writes the same document out as it goes, for documents
// too large to be held whole: an element takes its attributes before anything is stored in it, and everything in
// it is stored through the context; an element's handle only tells success once the context has left it.
//
// XML form of the values. Every named value is a child element of the current element whose text is the
// value, in the platform's value forms (platform/xml/XmlValue.h):
//   int      <Dt>-1</Dt>            decimal
//   double   <Cvr>0.25</Cvr>        the shortest text that reads back to the same double
//   float    <Wd>2.5</Wd>           the same, of the float widened to a double
//   bool     <Sl>true</Sl>          true or false (reading also takes 1 or 0)
//   doubles  <Cd>1.5 -2</Cd>        the values in order, one blank between two
//   ints     <T>0 1 1</T>           the same; no values give an empty element <T />
//   colour   <Clr>1 0.5 0 1</Clr>   red, green, blue and alpha, floats in their shortest exact form
// Loading:
//   - a value whose element is missing is left as it was, and the call answers false;
//   - a value whose element holds no value of the kind asked is a bad value: an int that is not a whole decimal
//     number of 32 bits (up to 4294967295, the unsigned form of a negative value, which reads as the int of the
//     same bits), a double or a float that is not a finite number of its type, a bool other than true, false,
//     1 or 0, an array with a value of those or with another number of values than asked;
//   - with the child index set to k, the next PersistElement enters the k-th child of its name (0 the first);
//     the index then goes back to 0.
// Storing: a double or a float that is not finite is a bad value, and nothing of it is stored, so that what
// the context stores always loads back.
// A bad value is left as it was (loading) or not written (storing), the call answers false, and the context
// counts it and keeps what the first one was and where: callers whose own forms answer nothing (an element part,
// an arc's curvature) are refused by their owner through the count.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/Generation.h"

#include "platform/afx/collections/CArray.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlTextBuffer.h"

namespace platform {
class XmlStreamWriter;
}

namespace ZQ {

class AFX_EXT_CLASS PCExBase {
public:
    static constexpr LPCSTR kColorElement = "Clr";
    static constexpr int kColorComponents = 4;

    // A context standing in the element (the root of a document, usually) to store into or load from.
    PCExBase(platform::XmlElement element, bool bStoring);
    // A context storing into the stream's open element (its root, usually).
    explicit PCExBase(platform::XmlStreamWriter& stream);
    PCExBase(const PCExBase&) = delete;
    PCExBase& operator=(const PCExBase&) = delete;

    bool IsStoring() const { return m_bStoring; }
    bool IsLoading() const { return !m_bStoring; }
    platform::XmlElement GetCurElem() const { return m_aStack.back(); }
    int GetDepth() const { return static_cast<int>(m_aStack.size()) - 1; }

    void SetChildIndex(WORD nIndex) { m_nChildIndex = nIndex; }
    WORD GetChildIndex() const { return m_nChildIndex; }
#if ZQ_LEGACY
    // Whether objects keep their values in an element of their own ("El", "Ms2") or, as the oldest files do,
    // straight in the current element. On unless the caller asks for the older form.
    bool IsElementMode() const { return m_bElementMode; }
    void SetElementMode(bool bElementMode) { m_bElementMode = bElementMode; }
#endif

    // Enters the named child and answers it: storing, a new child (or, with bCreate false, an existing one);
    // loading, the child at the child index. Null, nothing entered, when there is none (or the name is not a
    // valid XML name).
    platform::XmlElement PersistElement(LPCSTR pszName, bool bCreate = true);
    // Creates the named child and enters it; null, nothing entered, for an invalid name.
    platform::XmlElement PushElement(LPCSTR pszName);
    // Enters the given element (a null one is not entered, nor any when storing into a stream, which enters
    // only the elements it makes).
    void Push(platform::XmlElement element);
    // Leaves the current element. When storing, with bRemoveIfEmpty, an element left without content is
    // removed from the document.
    void PopElement(bool bRemoveIfEmpty = false);

    // The value into (storing) or from (loading) the named child; true when it was written or read.
    bool PersistInt(LPCSTR pszName, int& nValue);
    bool PersistBool(LPCSTR pszName, bool& bValue);
    bool PersistDouble(LPCSTR pszName, double& dValue);
    // A float, in the form of a double: loading takes a value that rounds to a finite float.
    bool PersistFloat(LPCSTR pszName, float& fValue);
    // nCount doubles at pData. With bExact, loading takes exactly nCount values; without it, up to nCount
    // (the rest of the array left as it was).
    bool PersistData(LPCSTR pszName, double* pData, int nCount, bool bExact = true);
    // Loading sizes the array to the values read.
    bool PersistArrayInt(LPCSTR pszName, CArray<int, int>& aValues);
    // Red, green, blue and alpha.
    bool PersistColor4(float* pRGBA, LPCSTR pszName = kColorElement);
    // Storing only: writes the value (false, doing nothing, when loading).
    bool PushInt(LPCSTR pszName, int nValue);
    // Storing: a new child holding the text. Loading: the text of the named child, false when it is missing.
    bool PersistText(LPCSTR pszName, std::string& strText);

    // The bad values met so far, and the first of them: the element's path from the root, the value and what
    // is wrong with it ("/ZqModel/Ents/Ent[2]/MLS/Lns/MAr/Cvr: "abc" is not a finite number").
    int GetBadValueCount() const { return m_nBadValues; }
    const std::string& GetFirstBadValue() const { return m_strFirstBadValue; }

private:
    // Counts a bad value of the named child of the current element, and keeps the first; answers false.
    bool NoteBadValue(LPCSTR pszName, std::string_view what);
    // Loading: the value of the named child's text read by parse; nothing when the child is missing or, a bad
    // value noted with what is wrong with it, when the text is no value.
    template <class T, class Parse>
    std::optional<T> LoadValue(LPCSTR pszName, Parse parse, std::string_view wrong);
    // The same for the blank-separated values of an array.
    template <class T, class Parse>
    std::optional<std::vector<T>> LoadValues(LPCSTR pszName, Parse parse, std::string_view wrong);
    // Storing: false, a bad value noted, when one of the values is not finite.
    template <class T>
    bool CheckFinite(LPCSTR pszName, const T* pValues, std::size_t nCount);

    bool StoreText(LPCSTR pszName, std::string_view text);
    // Formats into one buffer for every array, so that storing many small ones allocates once.
    template <class T>
    bool StoreValues(LPCSTR pszName, const T* pValues, std::size_t nCount);

    std::vector<platform::XmlElement> m_aStack;
    platform::XmlTextBuffer m_values;
    platform::XmlStreamWriter* m_pStream = nullptr;
    bool m_bStoring;
    WORD m_nChildIndex = 0;
    int m_nBadValues = 0;
    std::string m_strFirstBadValue;
#if ZQ_LEGACY
    bool m_bElementMode = true;
#endif
};

}  // namespace ZQ
