// benchmarks.cpp -- wall-time benchmarks (Google Benchmark) of the measured
// operations of benchgame.h and of the reference frame (referenceframe.h).
// Each reports the time of one operation: a frame, a pass, a step, a call.
#include "benchgame.h"
#include "referenceframe.h"
#include "window.h"

#include <benchmark/benchmark.h>

static void runOperation(benchmark::State& state, const Operation* op)
{
    windowsCount(false);
    for (auto _ : state) {
        op->run(op->batch);
        state.SetIterationTime(windowReport(op->name) / op->batch);
    }
}

static void runReference(benchmark::State& state)
{
    windowsCount(false);
    for (auto _ : state) {
        windowOpen();
        referenceFrame();
        state.SetIterationTime(windowReport("reference_frame"));
    }
}

int main(int argc, char** argv)
{
    benchStartGame();
    referenceOpen();
    for (int k = 0; k < operationCount; k++)
        benchmark::RegisterBenchmark(operations[k].name, runOperation, &operations[k])
            ->UseManualTime();
    benchmark::RegisterBenchmark("reference_frame", runReference)->UseManualTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    referenceClose();
    benchStopGame();
    return 0;
}
