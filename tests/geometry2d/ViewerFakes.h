/*
 * Lets tests run drawing code without a viewer and read back what was drawn. A ViewerConnection
 * puts a generator and a sink into theStatePlexim; drawing code asks the generator for a section,
 * queries that section for its parts and writes through them, and what it hands to the sink is
 * noted there. The parts hold no data: their working setters write through GetOwner into public
 * fields of the section, which the test inspects. Many calls outside this path answer E_NOTIMPL.
 * The fakes must outlive the connection, whose destructor still calls Release on them.
 */
#pragma once
// Stand-ins for the debugging viewer that the elements draw their pictures in: a generator that makes recording
// sections of points and line strips, and a recording debugging sink. The test owns every object and reference
// counts only count, so a test can see that each reference taken was given back.
#include "generation/Generation.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/module/PleximState.h"
#include "platform/com/ComPart.h"

namespace ZQ::test {

// An object of one interface.
template <class I>
class CountedObject : public I {
public:
    // The template argument carries no IID value to match queries against, so it is passed in. It
    // must be the IID of I, since QueryInterface hands out this object under it.
    explicit CountedObject(const IID& iid) : m_iid(iid) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return platform::ComQueryInterface(riid, ppv, {{m_iid, this}});
    }
    ULONG AddRef() override { return ++m_nRefs; }
    // Reaching zero destroys nothing. The count is unsigned, so one Release too many takes it from
    // 0 to the largest ULONG, and a check for 0 fails on that as well as on a leak.
    ULONG Release() override { return --m_nRefs; }

    ULONG m_nRefs = 0;

private:
    IID m_iid;
};

using Row = std::array<double, 3>;

// Rows of three columns, grown by the rows written; a row not written reads as NaN.
class RecordingMatrix : public CountedObject<IMatrixData> {
public:
    RecordingMatrix() : CountedObject(IID_IMatrixData) {}
    HRESULT GetSize(int* rows, int* columns) override
    {
        *rows = static_cast<int>(m_rows.size());
        *columns = kColumns;
        return S_OK;
    }
    HRESULT SetSize(int rows, int columns) override
    {
        // Row fixes the width at three, so another column count is turned away and the rows stay
        // as they were.
        if (rows < 0 || columns != kColumns)
            return E_INVALIDARG;
        // Rows already written survive: growing from 2 to 5 keeps rows 0 and 1 and adds three NaN
        // rows, while shrinking drops rows from the end.
        m_rows.resize(static_cast<std::size_t>(rows), kUnwritten);
        return S_OK;
    }
    HRESULT Get(int row, int column, double* value) override
    {
        // IsCell sets no upper limit on the row, because Set shares it and may grow the matrix.
        // Reading therefore checks the row against the current size itself.
        if (!IsCell(row, column) || row >= static_cast<int>(m_rows.size()))
            return DISP_E_BADINDEX;
        *value = m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        return S_OK;
    }
    HRESULT Set(int row, int column, double value) override
    {
        if (!IsCell(row, column))
            return DISP_E_BADINDEX;
        // Writing past the end grows the matrix: Set(4, 1, v) on an empty one leaves five rows,
        // with row 4 reading NaN, v, NaN and rows 0 to 3 all NaN.
        if (row >= static_cast<int>(m_rows.size()))
            m_rows.resize(static_cast<std::size_t>(row) + 1, kUnwritten);
        m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
        return S_OK;
    }

    static constexpr int kColumns = 3;
    // NaN compares unequal even to itself, so an equality check on a cell that was never written
    // fails; test for such cells with std::isnan.
    static constexpr Row kUnwritten = {NAN, NAN, NAN};
    std::vector<Row> m_rows;

private:
    static bool IsCell(int row, int column) { return row >= 0 && column >= 0 && column < kColumns; }
};

// A line strip's index array: the values inserted, and their variant types.
class RecordingIndexArray : public CountedObject<IArray2> {
public:
    RecordingIndexArray() : CountedObject(IID_IArray2) {}
    HRESULT GetCount(int* pnCount) override { return *pnCount = static_cast<int>(m_values.size()), S_OK; }
    HRESULT InsertAt(int indexAt, VARIANT* val) override
    {
        if (!val)
            return DISP_E_PARAMNOTOPTIONAL;
        // An index equal to the size is allowed and appends: with two values held, 0, 1 and 2 are
        // accepted and 3 is not.
        if (indexAt < 0 || indexAt > static_cast<int>(m_values.size()))
            return DISP_E_BADINDEX;
        // intVal is read whatever the variant's type tag says, so a test must look at m_types too
        // to know that the caller filled that member.
        m_values.insert(m_values.begin() + indexAt, val->intVal);
        m_types.push_back(val->vt);
        return S_OK;
    }
    HRESULT GetAt(int, VARIANT*) override { return E_NOTIMPL; }
    HRESULT RemoveAt(int) override { return E_NOTIMPL; }
    HRESULT Add(VARIANT*) override { return E_NOTIMPL; }
    HRESULT Find(VARIANT*, int*) override { return E_NOTIMPL; }
    HRESULT InsertNew(int, int) override { return E_NOTIMPL; }
    HRESULT SetCount(int) override { return E_NOTIMPL; }
    HRESULT SetAt(int, VARIANT*) override { return E_NOTIMPL; }
    HRESULT RemoveAll() override { return E_NOTIMPL; }

    std::vector<int> m_values;
    // Lines up with m_values only if the values were appended: inserting 7 at 0 and then 9 at 0
    // gives m_values 9, 7, while the type of 7 stays first here.
    std::vector<VARTYPE> m_types;  // in the order of insertion
};

// A section as the viewer makes it: ISection with the point set, its count, the line strip, the child list, the
// material and the frame as parts of one object. Interfaces in m_refused are not answered.
class RecordingSection final : public ISection {
public:
    static constexpr float kUnset = -1.0f;

    explicit RecordingSection(EObjectType eType = eObjTypeNULL) : m_eType(eType) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // Refusals are looked up before the table, so a test can take away one part, or even
        // IUnknown, while the rest of the section still answers.
        for (const IID& iid : m_refused)
            if (iid == riid) {
                *ppv = nullptr;
                return E_NOINTERFACE;
            }
        // IID_IArray2 here means the point count; the line strip's index array has the same
        // interface but is reached through GetIndex. The frame part answers for both IFrame and
        // I3DObject.
        return platform::ComQueryInterface(riid, ppv,
                                           {{IID_ISection, static_cast<ISection*>(this)},
                                            {IID_ISectionPointSet, &m_xPointSet},
                                            {IID_IArray2, &m_xCount},
                                            {IID_ISectionLineStrip, &m_xLineStrip},
                                            {IID_IArray, &m_xChildren},
                                            {IID_IMaterial, &m_xMaterial},
                                            {IID_IFrame, &m_xFrame},
                                            {IID_I3DObject, &m_xFrame}});
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override { return --m_nRefs; }

    HRESULT SetName(LPSTR name) override { return m_names.emplace_back(name), S_OK; }
    HRESULT GetType(EObjectType* type) override { return *type = m_eType, S_OK; }
    HRESULT GetName(BSTR*) override { return E_NOTIMPL; }
    HRESULT SetVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT IsVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT SetSelected(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT IsSelected(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT GetParent(ISection**) override { return E_NOTIMPL; }
    HRESULT GetChildCount(int*) override { return E_NOTIMPL; }
    HRESULT GetChild(int, ISection**) override { return E_NOTIMPL; }
    HRESULT GetBox(QVPoint*, QVPoint*) override { return E_NOTIMPL; }
    HRESULT Update() override { return E_NOTIMPL; }

    // References on the section and on the matrices and the index array it handed out.
    ULONG OutstandingRefs() const { return m_nRefs + m_points.m_nRefs + m_colors.m_nRefs + m_index.m_nRefs; }

    EObjectType m_eType;
    std::vector<IID> m_refused;
    bool m_bWithoutMatrices = false;  // GetPoints and GetColors fail
    ULONG m_nRefs = 0;
    std::vector<std::string> m_names;  // every name given, in order
    // Starts at -1 so that a count set to 0 can be told from one never set.
    int m_nPointCount = -1;            // the point set's count
    RecordingMatrix m_points;
    RecordingMatrix m_colors;
    float m_fPointSize = kUnset;
    RecordingIndexArray m_index;
    std::array<float, 4> m_material = {kUnset, kUnset, kUnset, kUnset};  // colour components
    std::vector<QVPoint> m_origins;  // every frame origin given
    std::vector<IUnknown*> m_children;

private:
    // Takes a reference before storing the pointer, as COM expects of a getter. The caller owes
    // one Release on the matrix, and until then the reference shows in OutstandingRefs.
    static HRESULT HandOut(IMatrixData* pMatrix, IMatrixData** ppOut)
    {
        pMatrix->AddRef();
        *ppOut = pMatrix;
        return S_OK;
    }

    struct XPointSet : platform::ComPart<RecordingSection, ISectionPointSet> {
        using ComPart::ComPart;
        HRESULT GetPoints(IMatrixData** points) override { return Matrix(GetOwner()->m_points, points); }
        HRESULT GetColors(IMatrixData** colors) override { return Matrix(GetOwner()->m_colors, colors); }
        HRESULT put_PointSize(float size) override { return GetOwner()->m_fPointSize = size, S_OK; }
        HRESULT GetPointSize(float* size) override { return *size = GetOwner()->m_fPointSize, S_OK; }
        HRESULT put_ColorPerVertex(VARIANT_BOOL) override { return E_NOTIMPL; }
        HRESULT IsColorPerVertex(VARIANT_BOOL*) override { return E_NOTIMPL; }
        HRESULT GetNormals(IMatrixData**) override { return E_NOTIMPL; }

        // Both matrix getters end here. The out pointer is nulled first, so when
        // m_bWithoutMatrices makes the call fail, the caller is left with null and no reference
        // has been taken.
        HRESULT Matrix(RecordingMatrix& matrix, IMatrixData** ppOut) const
        {
            *ppOut = nullptr;
            return GetOwner()->m_bWithoutMatrices ? E_FAIL : HandOut(&matrix, ppOut);
        }
    };

    // The point count.
    struct XCount : platform::ComPart<RecordingSection, IArray2> {
        using ComPart::ComPart;
        HRESULT GetCount(int* pnCount) override { return *pnCount = GetOwner()->m_nPointCount, S_OK; }
        HRESULT SetCount(int count) override { return GetOwner()->m_nPointCount = count, S_OK; }
        HRESULT GetAt(int, VARIANT*) override { return E_NOTIMPL; }
        HRESULT InsertAt(int, VARIANT*) override { return E_NOTIMPL; }
        HRESULT RemoveAt(int) override { return E_NOTIMPL; }
        HRESULT Add(VARIANT*) override { return E_NOTIMPL; }
        HRESULT Find(VARIANT*, int*) override { return E_NOTIMPL; }
        HRESULT InsertNew(int, int) override { return E_NOTIMPL; }
        HRESULT SetAt(int, VARIANT*) override { return E_NOTIMPL; }
        HRESULT RemoveAll() override { return E_NOTIMPL; }
    };

    struct XLineStrip : platform::ComPart<RecordingSection, ISectionLineStrip> {
        using ComPart::ComPart;
        HRESULT GetIndex(IArray2** index) override
        {
            // This reference is counted on the index array, not on the section; OutstandingRefs
            // adds the two.
            GetOwner()->m_index.AddRef();
            *index = &GetOwner()->m_index;
            return S_OK;
        }
        HRESULT SetLineWidth(float) override { return E_NOTIMPL; }
        HRESULT GetLineWidth(float*) override { return E_NOTIMPL; }
        HRESULT SetStipplePattern(int) override { return E_NOTIMPL; }
        HRESULT GetStipplePattern(int*) override { return E_NOTIMPL; }
        HRESULT SetClosed(VARIANT_BOOL) override { return E_NOTIMPL; }
        HRESULT IsClosed(VARIANT_BOOL*) override { return E_NOTIMPL; }
        HRESULT GetSegmentCount(int*) override { return E_NOTIMPL; }
        HRESULT GetSegment(int, int*, int*) override { return E_NOTIMPL; }
    };

    // The child list keeps no references of its own.
    struct XChildren : platform::ComPart<RecordingSection, IArray> {
        using ComPart::ComPart;
        // Stores the bare pointer, so an added object must stay alive while the test uses
        // m_children. Sections made by a ViewerGenerator do so as long as the generator exists.
        HRESULT Add(IUnknown* object) override { return GetOwner()->m_children.push_back(object), S_OK; }
        HRESULT GetCount(int* count) override
        {
            *count = static_cast<int>(GetOwner()->m_children.size());
            return S_OK;
        }
        HRESULT GetAt(int, IUnknown**) override { return E_NOTIMPL; }
        HRESULT InsertAt(int, IUnknown*) override { return E_NOTIMPL; }
        HRESULT RemoveAt(int) override { return E_NOTIMPL; }
        HRESULT Find(IUnknown*, int*) override { return E_NOTIMPL; }
        HRESULT RemoveAll() override { return E_NOTIMPL; }
    };

    struct XMaterial : platform::ComPart<RecordingSection, IMaterial> {
        using ComPart::ComPart;
        HRESULT SetColor(int component, float value) override
        {
            // Components run from 0 to 3. A rejected index changes nothing, so components not set
            // still read kUnset.
            if (component < 0 || component >= static_cast<int>(GetOwner()->m_material.size()))
                return E_INVALIDARG;
            GetOwner()->m_material[static_cast<std::size_t>(component)] = value;
            return S_OK;
        }
        HRESULT GetColor(int, float*) override { return E_NOTIMPL; }
        HRESULT SetAmbient(int, float) override { return E_NOTIMPL; }
        HRESULT GetAmbient(int, float*) override { return E_NOTIMPL; }
        HRESULT SetDiffuse(int, float) override { return E_NOTIMPL; }
        HRESULT GetDiffuse(int, float*) override { return E_NOTIMPL; }
        HRESULT SetSpecular(int, float) override { return E_NOTIMPL; }
        HRESULT GetSpecular(int, float*) override { return E_NOTIMPL; }
        HRESULT SetEmission(int, float) override { return E_NOTIMPL; }
        HRESULT GetEmission(int, float*) override { return E_NOTIMPL; }
        HRESULT SetShininess(float) override { return E_NOTIMPL; }
        HRESULT GetShininess(float*) override { return E_NOTIMPL; }
        HRESULT SetTransparency(float) override { return E_NOTIMPL; }
        HRESULT GetTransparency(float*) override { return E_NOTIMPL; }
    };

    struct XFrame : platform::ComPart<RecordingSection, IFrame> {
        using ComPart::ComPart;
        // Copies the point, so the caller may reuse its variable. A repeated call adds an entry
        // instead of overwriting the last.
        HRESULT SetOrigin(QVPoint* origin) override { return GetOwner()->m_origins.push_back(*origin), S_OK; }
        HRESULT GetOrigin(QVPoint*) override { return E_NOTIMPL; }
        HRESULT SetAxes(QVVect*, QVVect*) override { return E_NOTIMPL; }
        HRESULT GetAxes(QVVect*, QVVect*) override { return E_NOTIMPL; }
        // A query for I3DObject lands on this part, so the type is passed on from the section and
        // both routes give the same answer.
        HRESULT GetType(EObjectType* type) override { return GetOwner()->GetType(type); }
        HRESULT SetVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
        HRESULT IsVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
        HRESULT GetBox(QVPoint*, QVPoint*) override { return E_NOTIMPL; }
        HRESULT Update() override { return E_NOTIMPL; }
    };

    // Each part is built with this section's address and writes back through it, so a section must
    // stay where it was made and not be copied. The generator's unique_ptr keeps the address fixed
    // while its vector grows.
    XPointSet m_xPointSet{this};
    XCount m_xCount{this};
    XLineStrip m_xLineStrip{this};
    XChildren m_xChildren{this};
    XMaterial m_xMaterial{this};
    XFrame m_xFrame{this};
};

// Makes a new recording section for point sets and line strips, refusing for it the interfaces in m_refused;
// any other type, or every type with m_bAnswer false, gets nothing.
class ViewerGenerator : public CountedObject<IQVObjGenerator> {
public:
    ViewerGenerator() : CountedObject(IID_IQVObjGenerator) {}
    HRESULT Create(EObjectType eType, IUnknown** ppOut) override
    {
        // Noted before any check, so m_requested also lists requests that are turned down and can
        // be longer than m_sections.
        m_requested.push_back(eType);
        *ppOut = nullptr;
        if (!m_bAnswer || (eType != eObjTypePointSet && eType != eObjTypeLineStrip))
            return E_INVALIDARG;
        RecordingSection& section = *m_sections.emplace_back(std::make_unique<RecordingSection>(eType));
        // The settings are copied at creation; changing them on the generator later affects
        // sections made afterwards, not this one.
        section.m_refused = m_refused;
        section.m_bWithoutMatrices = m_bWithoutMatrices;
        // The section is already in m_sections here. If m_refused names IID_IUnknown, this query
        // fails, yet the section stays in the list.
        return section.QueryInterface(IID_IUnknown, reinterpret_cast<void**>(ppOut));
    }
    HRESULT Create2(int, VARIANT*) override { return E_NOTIMPL; }
    HRESULT Create3(LPSTR, IUnknown**) override { return E_NOTIMPL; }

    // The section made last; the test checks that there is one.
    RecordingSection& Last() const { return *m_sections.back(); }
    // References still held on any section made.
    ULONG OutstandingRefs() const
    {
        ULONG n = 0;
        for (const auto& section : m_sections)
            n += section->OutstandingRefs();
        return n;
    }

    bool m_bAnswer = true;
    std::vector<IID> m_refused;
    bool m_bWithoutMatrices = false;
    std::vector<EObjectType> m_requested;
    std::vector<std::unique_ptr<RecordingSection>> m_sections;
};

// Records what it is handed; it keeps no reference, so a section given to it is the caller's to release.
class RecordingDebugger : public CountedObject<I3DBugger> {
public:
    RecordingDebugger() : CountedObject(IID_I3DBugger) {}

    struct Dumped {
        IUnknown* pRepresentation;
        INT_PTR nHash;
        VARIANT_BOOL bWriteThrough;
        VARIANT_BOOL bTransient;
        ULONG nRefsAtDump;  // on the representation, when it is a recording section
    };

    HRESULT DumpObject(IUnknown* representation, INT_PTR objectHash, VARIANT_BOOL writeThrough,
                       VARIANT_BOOL transient) override
    {
        // The cast gives null for a null pointer, for an object of another type and for a
        // section's part, which is an object of its own inside the section. nRefsAtDump is then 0.
        const auto* pSection = dynamic_cast<const RecordingSection*>(representation);
        // The count is copied now because the caller may release the section after this call, and
        // m_nRefs would no longer show what it was during the dump.
        m_dumped.push_back({representation, objectHash, writeThrough, transient, pSection ? pSection->m_nRefs : 0});
        return S_OK;
    }
    // These calls succeed without leaving a trace, so a test cannot tell from this object whether
    // they were made.
    HRESULT Dump() override { return S_OK; }
    HRESULT AttachStream(LPSTR) override { return S_OK; }
    HRESULT CloseStream(LPSTR) override { return S_OK; }
    HRESULT BeginSession() override { return S_OK; }
    HRESULT BeginDump() override { return S_OK; }

    std::vector<Dumped> m_dumped;
};

// Connects the library's state to the generator and the sink (either may be null) for its lifetime, each with
// the one reference the state holds, and leaves the state unconnected again.
class ViewerConnection {
public:
    // The slots are overwritten without releasing what they held, so the state must be unconnected
    // here and connections must not overlap. Declare the fakes before the connection, so that
    // reverse destruction order ends the connection first.
    ViewerConnection(IQVObjGenerator* pGenerator, I3DBugger* pSink)
    {
        Hold(theStatePlexim.m_pGenerator, pGenerator);
        Hold(theStatePlexim.m_pDebugger, pSink);
    }
    ~ViewerConnection()
    {
        Drop(theStatePlexim.m_pGenerator);
        Drop(theStatePlexim.m_pDebugger);
    }
    // A copy's destructor would release the same references a second time.
    ViewerConnection(const ViewerConnection&) = delete;
    ViewerConnection& operator=(const ViewerConnection&) = delete;

private:
    template <class I>
    static void Hold(I*& pSlot, I* pInterface)
    {
        if (pInterface)
            pInterface->AddRef();
        pSlot = pInterface;
    }
    template <class I>
    static void Drop(I*& pSlot)
    {
        if (pSlot)
            pSlot->Release();
        // With the slot nulled, the state no longer points at a fake the test may now destroy, and
        // a later connection starts from empty slots.
        pSlot = nullptr;
    }
};

}  // namespace ZQ::test
