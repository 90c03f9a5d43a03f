#pragma once
// The two section generators that hosts create by ProgID (and the object generator for eObjType3DSGenerator
// and eObjTypeSORGenerator): each makes a new, free-standing model entity around a surface geometry built from a
// plain parameter record and hands it out as ISection, holding nothing itself.
//
//   Sect3DProxy    I3DSectionGenerator    a swept 3D section (S3DGeometry) from a QV3DSectInfo
//   SectSORProxy   ISORSectionGenerator   a surface of revolution (SORGeometry) from a QVSectInfo
//
// Create answers DISP_E_PARAMNOTOPTIONAL for a missing record or output, kHrSectionRejected (the output
// untouched) when the geometry refuses the settings, otherwise the entity's answer for ISection; the caller
// holds the only reference to the new entity.
#include "generation/Generation.h"

#include "control/objects/ComTarget.h"
#include "control/typelib/SolvixLib.h"
#include "platform/com/ComPart.h"

namespace ZQ {

class EntityInfoEx;

class Sect3DProxy : public ComTarget {
    DECLARE_DYNCREATE(Sect3DProxy)
public:
    static constexpr const char* kProgID = "SOLVIX.Section3D.1";  // class CLSID_Sect3DGenerator

    Sect3DProxy() = default;

protected:
    // I3DSectionGenerator and IUnknown: the part.
    HRESULT InternalQueryInterface(REFIID riid, void** ppvObject) override;

private:
    ~Sect3DProxy() override = default;

    struct X3DSectionGenerator : platform::ComPart<Sect3DProxy, I3DSectionGenerator> {
        using ComPart::ComPart;
        HRESULT Create(QV3DSectInfo* info, ISection** ppISection) override;
    };
    X3DSectionGenerator m_x3DSectionGenerator{this};
};

class SectSORProxy : public ComTarget {
    DECLARE_DYNCREATE(SectSORProxy)
public:
    static constexpr const char* kProgID = "SOLVIX.SectionSOR.1";  // class CLSID_SectSORGenerator

    SectSORProxy() = default;

protected:
    // ISORSectionGenerator and IUnknown: the part.
    HRESULT InternalQueryInterface(REFIID riid, void** ppvObject) override;

private:
    ~SectSORProxy() override = default;

    struct XSORSectionGenerator : platform::ComPart<SectSORProxy, ISORSectionGenerator> {
        using ComPart::ComPart;
        HRESULT Create(QVSectInfo* info, ISection** ppISection) override;
    };
    XSORSectionGenerator m_xSORSectionGenerator{this};
};

// The section settings that both generators read from the section record: closed, segment count, line or arc
// elements (arcs for any value but eSegmTypeLine), regular joints, and the radius, replaced by
// kFallbackRadius when its size exceeds kMaxRadius.
void FillSectionInfo(const QVSectInfo& record, EntityInfoEx& info);
inline constexpr double kMaxRadius = 10000.0;
inline constexpr double kFallbackRadius = 10.0;

}  // namespace ZQ
