#pragma once
// A section of the outside debugging viewer while an element builds its picture in it: the section made by the
// library state's object generator, its point set and the point set's count, and the matrices and index array
// fetched on first use. Every interface taken is released when the builder goes, so a picture abandoned half
// way leaks nothing; Detach hands the finished section to the caller with the one reference it owns.
//
// The elements' debug dumps (Point2D, MLine, Lineal2D, MArc, Circle2D) share it. A missing generator or
// interface makes the step that needs it fail; the element then gives up and answers null.
#include "generation/Generation.h"

#include <memory>
#include <span>

#include "control/typelib/SolvixLib.h"
#include "platform/afx/CString.h"

namespace ZQ {

class Color;

class AFX_EXT_CLASS DebugSection {
public:
    // The columns of a point row and of a colour row.
    static constexpr int kColumns = 3;

    // Asks the library state's generator for a section of the type and takes its point set and the set's count
    // (IArray2).
    explicit DebugSection(EObjectType eType);
    ~DebugSection();
    DebugSection(const DebugSection&) = delete;
    DebugSection& operator=(const DebugSection&) = delete;

    // The steps answer false when the interface they need is missing: SetPointCount when there is no section,
    // point set or count.
    bool SetPointCount(int nCount);
    // Row nRow of the points: (x, y, 0).
    bool SetPoint(int nRow, double x, double y);
    bool SetPointSize(float fSize);
    // Row nRow of the colours: red, green, blue.
    bool SetColor(int nRow, const Color& color);
    // Whether the section is a line strip, which joins its points through an index array.
    bool HasLineStrip();
    // Inserts the point indexes (VT_INT), in order, at the positions 0, 1, ... of the line strip's index array;
    // false without a line strip or an index array.
    bool InsertIndexes(std::span<const int> indexes);
    // Colour components 0, 1 and 2 of the section's material: red, green, blue.
    bool SetMaterialColor(const Color& color);
    // The origin of the section's frame: (x, y, 0).
    bool SetOrigin(double x, double y);
    void SetName(const CString& sName) { Name(m_pSection.get(), sName); }

    // The section with its reference; the builder holds nothing afterwards.
    ISection* Detach() { return m_pSection.release(); }

    // The format applied to an object's address (a pointer-sized conversion such as "%#8" PRIxPTR).
    static CString NameOf(LPCSTR pszFormat, const void* pObject);
    static void Name(ISection* pSection, const CString& sName);
    // Hands a section to the library state's debugging sink with the object's address as its hash,
    // write-through and not transient, then releases the section, whether or not there is a sink. A null
    // section does nothing.
    static void Dump(ISection* pSection, const void* pObject);
    // Names the section with the format applied to the object's address, then dumps it as above.
    static void DumpNamed(ISection* pSection, LPCSTR pszNameFormat, const void* pObject);

private:
    struct Releaser {
        void operator()(IUnknown* p) const { p->Release(); }
    };
    template <class I>
    using Ref = std::unique_ptr<I, Releaser>;

    // The interface of the object, null when it does not answer it.
    template <class I>
    static Ref<I> Query(IUnknown* pObject, REFIID iid);
    // The matrix fetched on first use; null when the point set gives none.
    IMatrixData* Matrix(Ref<IMatrixData>& matrix, HRESULT (ISectionPointSet::*pGet)(IMatrixData**));
    static bool SetRow(IMatrixData* pMatrix, int nRow, const double (&values)[kColumns]);

    Ref<ISection> m_pSection;
    Ref<ISectionPointSet> m_pPointSet;
    Ref<IArray2> m_pCount;
    Ref<ISectionLineStrip> m_pLineStrip;  // asked for on first use
    Ref<IMatrixData> m_pPoints;
    Ref<IMatrixData> m_pColors;
};

}  // namespace ZQ
