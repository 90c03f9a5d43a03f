/*
 * Tests how a strip of n elements stays tied to its n + 1 connectors. Create lays element i from
 * connector i to connector i + 1, navigation walks that chain openly or cyclically, and edits swap
 * an element or re-point its ends. The checks compare pointers, because two neighbours are linked
 * when they share the same connector object.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "mesher/LnPointStrip.h"

namespace ZQ {
namespace {

TEST(LnPointStrip_Create, ElementsRunBetweenConsecutiveConnectors)
{
    LnPointStrip strip;
    strip.Create(3);
    ASSERT_EQ(strip.GetCount(), 3);
    ASSERT_EQ(strip.GetConnectorCount(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip.GetElem(i)->GetP(), strip.GetConnector(i));
        EXPECT_EQ(strip.GetElem(i)->GetQ(), strip.GetConnector(i + 1));
    }
    EXPECT_TRUE(strip.IsLinked());
    EXPECT_EQ(strip.GetHeadPosnGeom(), 0);
    EXPECT_FALSE(strip.IsClosed());
    // The same count again keeps the elements.
    LnPoint* first = strip.GetElem(0);
    strip.Create(3);
    EXPECT_EQ(strip.GetElem(0), first);
    EXPECT_EQ(strip.GetConnector(-1), nullptr);
    EXPECT_EQ(strip.GetConnector(4), nullptr);
}

TEST(LnPointStrip_Navigate, EndsNeighboursAndCyclicSteps)
{
    LnPointStrip one;
    one.Create(1);
    EXPECT_EQ(one.GetPrevElem(0), nullptr);
    EXPECT_EQ(one.GetNextElem(0), nullptr);
    EXPECT_TRUE(one.IsLinked());
    EXPECT_EQ(one.GetHeadPosnGeom(), 0);

    LnPointStrip strip;
    strip.Create(4);
    int i = 3;
    // The cyclic steps return the element at i and only then move i, wrapping at the ends: from 3
    // the step forward leaves i at 0, and from 0 the step back leaves it at 3.
    EXPECT_EQ(strip.GetNextCyclic(i), strip.GetElem(3));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(strip.GetPrevCyclic(i), strip.GetElem(0));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(strip.IsEnd(strip.GetConnector(0)));
    EXPECT_TRUE(strip.IsEnd(strip.GetConnector(4)));
    for (int k = 1; k < 4; ++k)
        EXPECT_FALSE(strip.IsEnd(strip.GetConnector(k)));
    EXPECT_FALSE(strip.IsEnd(nullptr));

    LnPoint *prev = nullptr, *next = nullptr;
    EXPECT_EQ(strip.FindAdjoinedElements(strip.GetConnector(2), &prev, &next), 2);
    EXPECT_EQ(prev, strip.GetElem(1));
    EXPECT_EQ(next, strip.GetElem(2));
    // Connector 4 touches element 3 alone. The search then returns 0 and nulls both outputs
    // instead of giving the one neighbour.
    EXPECT_EQ(strip.FindAdjoinedElements(strip.GetConnector(4), &prev, &next), 0);
    EXPECT_EQ(prev, nullptr);
    EXPECT_EQ(next, nullptr);
}

TEST(LnPointStrip_Edit, ReplacedElementKeepsItsConnectorsAndLinkage)
{
    LnPointStrip strip;
    strip.Create(3);
    auto* e = new LnPoint();
    AxiPoint3D* p = strip.GetConnector(1);
    EXPECT_TRUE(strip.ReplaceElement(strip.GetElem(1), e));
    EXPECT_EQ(strip.GetElem(1), e);
    EXPECT_EQ(e->GetP(), p);
    EXPECT_TRUE(strip.IsLinked());
    LnPoint stranger;
    auto* spare = new LnPoint();
    // A refused replacement stays with the caller, hence the delete below.
    EXPECT_FALSE(strip.ReplaceElement(&stranger, spare));
    delete spare;
    // An open strip's chain starts at element 0; a broken junction unlinks it.
    AxiPoint3D loose;
    strip.GetElem(2)->SetP(&loose);
    EXPECT_EQ(strip.GetHeadPosnGeom(), 0);
    EXPECT_FALSE(strip.IsLinked());
    // Run round (the last element ends at the first one's start): the chain's head is where it is broken.
    AxiPoint3D* last = strip.GetElem(2)->GetQ();
    strip.GetElem(2)->SetQ(strip.GetConnector(0));
    EXPECT_EQ(strip.GetHeadPosnGeom(), 2);
    EXPECT_TRUE(strip.IsLinked());
    // The loose point goes out of scope before the strip does, so the last element gets its own
    // connectors back first.
    strip.GetElem(2)->SetP(strip.GetConnector(2));
    strip.GetElem(2)->SetQ(last);
}

}  // namespace
}  // namespace ZQ
