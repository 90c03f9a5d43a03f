// Drawing a 2D scene of line items through the render context: items per second on an image and on the
// recording context that tests use, and what the recording context costs against the image.
//
// A line item draws only its sub-items; its strip is drawn by the scene's renderer, as here: a move to the first
// point and a line to each further one, at geometric coordinates through the context's mapping.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/geometry2d/SceneBenchSupport.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CRecordingDC.h"

namespace {

using scenebench::kSide;
using scenebench::MakeContext;
using scenebench::Report;

using ZQ::MLine;
using ZQ::MLineStrip;
using ZQ::Point2D;
using ZQ::RC2D;
using ZQ::SceneItem2DLine;


// n line items of three points each between pseudo-random points of the scene, the same every run.
class Scene {
public:
    explicit Scene(int64_t n)
    {
        scenebench::Coords coords;
        auto next = [&coords] { return coords.Next(); };
        m_apItems.reserve(static_cast<std::size_t>(n));
        for (int64_t i = 0; i < n; ++i) {
            auto* pItem = new SceneItem2DLine;
            pItem->AddRef();
            for (int k = 0; k < 3; ++k)
                pItem->GetStrip()->AddPoint(next(), next(), MLine::eTypeLine, false);
            m_apItems.push_back(pItem);
        }
    }
    ~Scene()
    {
        for (SceneItem2DLine* pItem : m_apItems)
            pItem->Release();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void Draw(RC2D& rc) const
    {
        for (SceneItem2DLine* pItem : m_apItems) {
            const MLineStrip& strip = *pItem->GetStrip();
            POSITION pos = strip.GetConnectors().GetHeadPosition();
            rc.MoveTo(strip.GetConnectors().GetNext(pos));
            while (pos)
                rc.LineTo(strip.GetConnectors().GetNext(pos));
            pItem->Draw(&rc);
        }
    }

private:
    std::vector<SceneItem2DLine*> m_apItems;
};

void BM_Scene_LineItemsOnImage(benchmark::State& state)
{
    const Scene scene(state.range(0));
    CImageDC dc(kSide, kSide);
    RC2D rc = MakeContext(&dc);
    for (auto _ : state)
        scene.Draw(rc);
    Report(state);
}

void BM_Scene_LineItemsOnRecordingDC(benchmark::State& state)
{
    const Scene scene(state.range(0));
    for (auto _ : state) {
        CRecordingDC dc(kSide, kSide);
        RC2D rc = MakeContext(&dc);
        scene.Draw(rc);
        benchmark::DoNotOptimize(dc.GetCalls().size());
    }
    Report(state);
}

// The same scene on both contexts in each iteration; the counter is the recording context's time over the
// image's (below 1: logging the calls costs less than drawing them).
void BM_Scene_RecordingAgainstImage(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const Scene scene(state.range(0));
    CImageDC image(kSide, kSide);
    RC2D rcImage = MakeContext(&image);
    Clock::duration imageTime{}, recordingTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.Draw(rcImage);
        const auto t1 = Clock::now();
        CRecordingDC recording(kSide, kSide);
        RC2D rcRecording = MakeContext(&recording);
        scene.Draw(rcRecording);
        recordingTime += Clock::now() - t1;
        imageTime += t1 - t0;
    }
    state.counters["recording/image"] =
        std::chrono::duration<double>(recordingTime).count() / std::chrono::duration<double>(imageTime).count();
    Report(state);
}

void Sizes(benchmark::internal::Benchmark* b) { b->RangeMultiplier(10)->Range(1000, 100000)->Complexity(); }

}  // namespace

BENCHMARK(BM_Scene_LineItemsOnImage)->Apply(Sizes);
BENCHMARK(BM_Scene_LineItemsOnRecordingDC)->Apply(Sizes);
BENCHMARK(BM_Scene_RecordingAgainstImage)->Apply(Sizes);
