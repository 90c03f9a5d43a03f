#pragma once
// The model's extension: operations on a whole model that its hosts' views ask for. A member of its model
// (Model::GetModelEx), reaching the model through it.
#include "generation/Generation.h"

#include <vector>

#include "platform/com/CComPtr.h"
#include "platform/win/WinTypes.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class Frame;
class Model;
class Model2D;
class OW;
class QC;

class AFX_EXT_CLASS ModelEx {
public:
    // The geometry types of Project (E2DViewGeometryType).
    static constexpr int kProjection = 0;
    static constexpr int kIntersection = 1;

    explicit ModelEx(Model& model) : m_model(model) {}
    ModelEx(const ModelEx&) = delete;
    ModelEx& operator=(const ModelEx&) = delete;

    // kProjection: the visible entities projected as Model::Project with a default record. kIntersection: the
    // visible entities cut by the frame's x-y plane: one network item per entity through the points where its
    // polyline crosses or touches the plane (an entity with fewer than two such points gives none). Other types
    // add nothing.
    void Project(const Frame& frame, int nGeometryType, Model2D& list);

    // The 2D line command that a host's view sends (QC::m_nCommand), its values (QC::m_nValue: start a line,
    // cut with it) and the kind of command it leaves.
    static constexpr int kCommand2DLine = 15;
    static constexpr int kLineStart = 0;
    static constexpr int kLineCut = 2;
    static constexpr int kKind2DCommand = 17;
    // What a line start tells of its sender's view (through QC::m_pObject2): the three 2D display bytes and the
    // size of the line's pick box in model units.
    struct LineStart {
        BYTE abDisplay[3] = {0, 0, 0};
        double dWidth = 0.0;
        double dHeight = 0.0;
    };
    // A command the extension keeps: its kind, its state (the view's sub-state it asks for: 2 or 3), the 2D
    // view context its sender handed over (one reference held) and, for a line start, what its sender told.
    struct Command {
        int nKind = 0;
        int nState = 0;
        CComPtr<RefObj> spContext;
        LineStart lineStart;
    };
    // A query addressed to the extension. The line start (m_pObject: the sender's 2D view context, a RefObj,
    // may be null; m_nType: the sender's view type; m_pObject2: its LineStart, may be null) becomes the last
    // command of kind 17 with the state 2, a reference of the context and a copy of the line start. The cut answers, when such a command exists, its context in m_pResult with a
    // reference for the sender and its state in m_nType, and is found. Anything else is not found. Every query
    // is recorded as "ModelEx::Execute(command,value)".
    bool Execute(QC& qc);
    // The last command of the kind; null when none was kept.
    const Command* GetLastCommand(int nKind) const;
    // Sets the state of the last command of the kind (what the extension's editing leaves); false without one.
    bool SetLastCommandState(int nKind, int nState);
    // Clips the model by a solid (an extrusion prism as an OW of kind 11): the stand-in records
    // "ModelEx::Clip(kind)" and answers true for an object, false for a null one.
    bool Clip(const OW& solid);

private:
    Model& m_model;
    std::vector<Command> m_commands;
};

}  // namespace ZQ
