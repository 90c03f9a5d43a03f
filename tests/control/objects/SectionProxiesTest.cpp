// The section generators as a host drives them: a parameter record in, a new entity with its surface geometry
// out, holding only the caller's reference.
#include <gtest/gtest.h>

#include "control/objects/ObjectCodes.h"
#include "control/objects/SectionProxies.h"
#include "control/typelib/SolvixLib.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::RefCount;

// Only the radius and the segment type vary between callers. The rest is a set of values the
// geometry accepts, so a test that wants a refusal spoils one field itself.
QVSectInfo Section(double dRadius, ESegmentType eSegments = eSegmTypeLine)
{
    QVSectInfo record{};
    record.closed = VARIANT_TRUE;
    record.segments = 6;
    record.radius = dRadius;
    record.segmentType = eSegments;
    record.regularJoints = 1;
    return record;
}

// Reaches behind the interface to the entity's geometry and checks by dynamic_cast that it is a G.
// When there is no such geometry the EXPECT records the failure and the empty default is returned,
// so the caller's comparisons run on without a null pointer. Use the result only while the section
// is held, since it refers to what the geometry points at.
template <class G>
const EntityInfoEx& SettingsOf(ISection* pSection)
{
    // Static because a reference to it leaves the function.
    static const EntityInfoEx kNone;
    const Entity* pEntity = GetObjectIntern<Entity>(pSection);
    const auto* pGeometry = pEntity ? dynamic_cast<const G*>(pEntity->GetGeometry()) : nullptr;
    EXPECT_NE(pGeometry, nullptr);
    return pGeometry && pGeometry->GetSectionInfo() ? *pGeometry->GetSectionInfo() : kNone;
}

TEST(SectSORProxy, RecordToSettingsAndOneReference)
{
    Held<ISORSectionGenerator> generator;
    ASSERT_EQ(NewComTarget<SectSORProxy>(IID_ISORSectionGenerator, generator.outv()), S_OK);
    // A radius of exactly 10000 is kept while 10000.5 and -20000 come out as 10, so the upper
    // limit is inclusive. For the segment type, eSegmTypeLine gives Line, and the raw values 0 and
    // 7 end as Arc just as eSegmTypeArc does.
    const struct {
        double dRadius;
        ESegmentType eSegments;
        double dExpectedRadius;
        EntityInfoEx::ElemType eExpected;
    } kCases[] = {
        {10000.0, eSegmTypeLine, 10000.0, EntityInfoEx::ElemType::Line},
        {10000.5, eSegmTypeArc, 10.0, EntityInfoEx::ElemType::Arc},
        {-20000.0, static_cast<ESegmentType>(0), 10.0, EntityInfoEx::ElemType::Arc},
        {2.5, static_cast<ESegmentType>(7), 2.5, EntityInfoEx::ElemType::Arc},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.dRadius);
        QVSectInfo record = Section(c.dRadius, c.eSegments);
        Held<ISection> section;
        ASSERT_EQ(generator->Create(&record, section.out()), S_OK);
        // A count of 2 would mean that a reference taken during creation was never given back, and
        // the entity would outlive the caller's release.
        EXPECT_EQ(RefCount(section.get()), 1u) << "the caller holds the only reference";
        const EntityInfoEx& settings = SettingsOf<SORGeometry>(section.get());
        EXPECT_EQ(settings.m_dRadius, c.dExpectedRadius);
        EXPECT_EQ(settings.m_elemType, c.eExpected);
        EXPECT_TRUE(settings.m_bClosed);
        EXPECT_EQ(settings.m_nSegments, 6);
        EXPECT_TRUE(settings.m_bRegularJoints);
        // Starts at another type, so a GetType that returned S_OK without writing would be caught
        // below.
        EObjectType eType = eObjTypeNULL;
        EXPECT_EQ(section->GetType(&eType), S_OK);
        EXPECT_EQ(eType, eObjTypeSOR);
    }
}

TEST(Sect3DProxy, SweepSettingsFromTheRecord)
{
    Held<I3DSectionGenerator> generator;
    ASSERT_EQ(NewComTarget<Sect3DProxy>(IID_I3DSectionGenerator, generator.outv()), S_OK);
    // Each setting is a yes or no taken from one enumerator: Line turns axial arcs off, Cartesian
    // and Radius turn their flags on. The last two rows show that other numbers fall to the
    // opposite side, the same as the second row.
    const struct {
        // Plain ints, so that rows can hold numbers such as 9; the casts below turn them into the
        // record's enum types.
        int nAxial, nEdge, nPatch;
        bool bAxialArcs, bCartesian, bByRadius;
    } kCases[] = {
        {eSegmTypeLine, eCoordTypeCartesian, ePatchTypeRadius, false, true, true},
        {eSegmTypeArc, eCoordTypePolar, ePatchTypeCurvature, true, false, false},
        {0, 0, 0, true, false, false},
        {9, 3, 3, true, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nAxial);
        QV3DSectInfo record{};
        record.sectInfo = Section(3.0);
        // Must be set, because a sweep without knots is refused.
        record.knots = 4;
        record.axialSegmType = static_cast<ESegmentType>(c.nAxial);
        record.edgeCoordType = static_cast<ECoordinatesType>(c.nEdge);
        record.patchType = static_cast<EPatchType>(c.nPatch);
        Held<ISection> section;
        ASSERT_EQ(generator->Create(&record, section.out()), S_OK);
        EXPECT_EQ(RefCount(section.get()), 1u);
        const EntityInfoEx& settings = SettingsOf<S3DGeometry>(section.get());
        EXPECT_EQ(settings.m_nKnots, 4);
        EXPECT_EQ(settings.m_bAxialArcs, c.bAxialArcs);
        EXPECT_EQ(settings.m_bEdgeCartesian, c.bCartesian);
        EXPECT_EQ(settings.m_bPatchesByRadius, c.bByRadius);
        EXPECT_EQ(settings.m_dRadius, 3.0);
    }
}

// The hostile host: missing arguments and settings the geometry refuses; the output stays as it was.
TEST(SectionProxies, RefuseMissingArgumentsAndRejectedSettings)
{
    Held<I3DSectionGenerator> swept;
    ASSERT_EQ(NewComTarget<Sect3DProxy>(IID_I3DSectionGenerator, swept.outv()), S_OK);
    Held<ISORSectionGenerator> revolved;
    ASSERT_EQ(NewComTarget<SectSORProxy>(IID_ISORSectionGenerator, revolved.outv()), S_OK);
    // Knots stay zero from the initialisation. The zero types are no obstacle, as the third row of
    // the sweep test is accepted with them.
    QV3DSectInfo sweep{};
    sweep.sectInfo = Section(1.0);
    QVSectInfo section = Section(1.0);
    // A non-null address that is compared and never dereferenced. Starting from null would hide a
    // Create that clears its output before failing.
    ISection* const pMarker = reinterpret_cast<ISection*>(&sweep);
    ISection* pOut = pMarker;
    EXPECT_EQ(swept->Create(nullptr, &pOut), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(swept->Create(&sweep, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(revolved->Create(nullptr, &pOut), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(revolved->Create(&section, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(swept->Create(&sweep, &pOut), kHrSectionRejected) << "no knots";
    // Spoiled only now, so the refusals above come from the missing pointer alone.
    section.segments = 0;
    EXPECT_EQ(revolved->Create(&section, &pOut), kHrSectionRejected);
    // One check covers the failing calls that were given pOut, since it is not reset between them.
    EXPECT_EQ(pOut, pMarker);
    EXPECT_EQ(swept->QueryInterface(IID_I3DSectionGenerator, nullptr), DISP_E_PARAMNOTOPTIONAL);
    comtest::ExpectNoInterface(swept.get(), IID_ISORSectionGenerator);
    comtest::ExpectNoInterface(revolved.get(), IID_I3DSectionGenerator);
    EXPECT_EQ(comtest::Identity(revolved.get()), static_cast<IUnknown*>(revolved.get()));
}

}  // namespace
