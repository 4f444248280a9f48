// The run report: one line per step, kept as written even when the run goes no further.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/services/run_report_file.h"
#include "tests/support/test_paths.h"

namespace {

// Reads the whole file in binary so the "\r\n" endings compare exactly.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RunReport, EachStepIsOneLineWhateverItsTextHolds) {
  EXPECT_EQ(core::reportLine(core::ReportedStep::placed, "C:\\Apps\\Notes\\notes.exe"),
            "placed: C:\\Apps\\Notes\\notes.exe\r\n");
  // Each CR and LF inside the text becomes a blank, so "a\r\nforged: line\n" stays one line,
  // ending in the single "\r\n" the report adds.
  EXPECT_EQ(core::reportLine(core::ReportedStep::failed, "a\r\nforged: line\n"), "failed: a  forged: line \r\n");
}

TEST(RunReport, TheFileIsMadeAfreshAndHoldsEveryLineBeforeTheRunEnds) {
  const std::string path = velmora::test::joinPath(velmora::test::scratchFolder("run-report"), "report.txt");
  // The expected text holds only this run's lines, so create must drop what an earlier run left in
  // the file.
  std::ofstream(path) << "an earlier run's lines\r\n";
  const auto report = core::RunReportFile::create(*core::Path::from(path));
  ASSERT_TRUE(report);
  report->add(core::ReportedStep::refused, "/dir:X");
  report->add(core::ReportedStep::ended, "5");
  EXPECT_EQ(fileText(path), "refused: /dir:X\r\nended: 5\r\n") << "read while the report is still open";
}

TEST(RunReport, AFileThatCannotBeMadeIsSaidSo) {
  const std::string folder = velmora::test::scratchFolder("run-report-missing");
  // create returns a null pointer when the file's folder does not exist.
  EXPECT_EQ(
      core::RunReportFile::create(*core::Path::from(velmora::test::joinPath(folder, "no such folder\\report.txt"))),
      nullptr);
}

}  // namespace
