#pragma once
// The 2D library's state: its connection to the debugging viewer and to the control's object generator,
// reached lazily on first use, the dump-stream choice, and the measurement settings the control reads and
// writes. The control accesses the members directly, so their order and widths are fixed.
#include "generation/Generation.h"

#include "control/typelib/SolvixLib.h"
#include "platform/afx/CString.h"
#include "platform/afx/collections/CArray.h"

namespace ZQ {

class AFX_EXT_CLASS PleximState {
public:
    // The dump streams of 3D and 2D objects.
    static constexpr LPCSTR kStream3D = "Dump";
    static constexpr LPCSTR kStream2D = "Dump2D";
    static constexpr LPCSTR kDirectRouteFailed = "GetDebugInterfaces() failed. Trying directly...\n";

    static constexpr BYTE kDefaultDigits = 4;
    static constexpr int kSnapToPoint = 0;
    static constexpr int kSnapToLine = 1;
    static constexpr LONG kDefaultSnapToPointDist = 7;
    static constexpr LONG kDefaultSnapToLineDist = 5;

    // The control's model object and object generator, in process.
    static constexpr CLSID kClsidModel = CLSID_model;
    static constexpr CLSID kClsidGenerator = CLSID_QVObjGenerator;

    // What the geometry model module expects in the queries it answers.
    static constexpr int kDebuggerQueryCode = 13;
    static constexpr int kStreamNameCommand = 5;
    static constexpr int kStreamNameCommand2 = 25;
    static constexpr int kStreamNameBufferSize = 80;

    PleximState() = default;
    // Releases the debugging sink, then the model, then the generator.
    ~PleximState();
    // The state holds one reference on each interface it keeps; a copy would share them without its own.
    PleximState(const PleximState&) = delete;
    PleximState& operator=(const PleximState&) = delete;

    // Connects the state (directly through COM first, when allowed, then through the modules) and attaches the
    // debugging sink to the stream (null: the geometry model's current one). False when it cannot connect.
    bool Init(LPCSTR pszStream);
    // The direct COM route: the control's model object and object generator through their class factories.
    bool GetDebugInterfaces();
    // After Init: the sink or the generator, null when none could be reached.
    I3DBugger* GetDbg(LPCSTR pszStream);
    IQVObjGenerator* GetGenerator(LPCSTR pszStream);
    // A new COM object of the type into *ppOut (null when it cannot be made): through the generator, or
    // without one, point sets and line strips from the geometry model.
    void Create(EObjectType eType, IUnknown** ppOut);

    void BeginSession();
    void BeginDump();
    // Nothing while dumping is locked.
    void Dump();
    void SetDumpLocked(bool bLocked) { m_bDumpLocked = bLocked; }
    // Dumps the points (values[0], values[1]), (values[2], values[3]), ... as a strip without lines. An odd
    // count throws CInvalidArgException* and dumps nothing. Defined with the strips (MLineStrip_dump.cpp).
    void DumpPointArray(const CArray<double, double>& values);

    static CString GetStreamName(bool b3D) { return b3D ? kStream3D : kStream2D; }
    // The geometry model's current dump stream; empty when it does not say.
    CString GetCurStreamName();
    // Chooses the 3D or the 2D stream and attaches the sink to it when it is not the current one.
    void Set3DPush(bool b3D);
    // Attaches the sink again to the stream chosen last, when that is not the current one.
    void PopStream();

    IModel* m_pModel = nullptr;  // set when the control was reached directly: the state is connected
    I3DBugger* m_pDebugger = nullptr;
    IQVObjGenerator* m_pGenerator = nullptr;
    CString m_sStreamName;
    CString m_sUnits;  // measurement unit text
    BYTE m_nDigits = kDefaultDigits;  // decimals of measurement labels
    LONG m_nSnapDist[2] = {kDefaultSnapToPointDist, kDefaultSnapToLineDist};  // pixels, to a point and a line
    bool m_bDumpLocked = false;
    bool m_bTryDirect = true;

private:
    // The module route: the sink from the geometry model module, the generator from the control's module or
    // else the geometry model module.
    bool GetModuleInterfaces();
    void AttachStream(const CString& sName);
};

// The library's state; the control imports it.
extern AFX_EXT_DATA PleximState theStatePlexim;

}  // namespace ZQ
