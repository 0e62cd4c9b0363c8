// Micro-benchmarks of the parts of a check, on the generated file, to find
// where the time of the whole run goes. The printer is captured in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "IniGenerator.h"
#include "app/RunCheck.h"
#include "ini/HeadingsReport.h"
#include "ini/IniFileName.h"
#include "ini/ReadIniFile.h"
#include "platform/Printer.h"
#include "summary/SummaryReport.h"

namespace {

// Keeps one text, that of the last line count asked for, so repeated runs of a benchmark at one
// size generate it once. The reference is to a static string: a call with another count replaces
// the text behind it. The -1 matches no real count, so the first call generates.
const std::string& Text(std::int64_t lines) {
  static std::int64_t madeFor = -1;
  static std::string text;
  if (madeFor != lines) {
    text = GenerateIni(static_cast<std::uint64_t>(lines));
    madeFor = lines;
  }
  return text;
}

// A fresh run with the file read, as Step 1 leaves it.
void ReadFresh(const std::string& text) {
  ReleaseRun();
  SetIniFile("BENCH.INI", "BENCH.INI");
  ReadIniText(text);
}

// ReadFresh is inside the timed loop, so the time includes releasing the previous read as well as
// reading.
void ReadIni(benchmark::State& state) {
  const std::string& text = Text(state.range(0));
  for (auto _ : state) {
    ReadFresh(text);
    benchmark::DoNotOptimize(LinesRead);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadIni)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void ErrorCheck(benchmark::State& state) {
  const std::string& text = Text(state.range(0));
  std::string printed;
  CaptureReportPrinter(&printed);
  for (auto _ : state) {
    // The check can upper-case the lines it walks, so each iteration gets a fresh read, kept out
    // of the time.
    state.PauseTiming();
    ReadFresh(text);
    printed.clear();
    state.ResumeTiming();
    RunErrorCheck();
  }
  // The printer was given the address of a local string, so the capture ends before that string is
  // gone.
  CaptureReportPrinter(nullptr);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ErrorCheck)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One read and one check serve all iterations; just the printing is timed. The byte rate is per
// byte of INI text, not of printed output.
void SummaryReport(benchmark::State& state) {
  const std::string& text = Text(state.range(0));
  std::string printed;
  CaptureReportPrinter(&printed);
  ReadFresh(text);
  RunErrorCheck();
  for (auto _ : state) {
    printed.clear();
    PrintSummaryReport();
  }
  CaptureReportPrinter(nullptr);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(SummaryReport)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// Runs straight after the read, without RunErrorCheck, and reports time with no byte rate.
void HeadingsCheck(benchmark::State& state) {
  const std::string& text = Text(state.range(0));
  std::string printed;
  CaptureReportPrinter(&printed);
  ReadFresh(text);
  for (auto _ : state) {
    printed.clear();
    PrintHeadingsCheck();
  }
  CaptureReportPrinter(nullptr);
}
BENCHMARK(HeadingsCheck)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
