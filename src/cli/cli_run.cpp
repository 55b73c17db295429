#include "cli/cli_run.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <istream>
#include <iterator>
#include <ostream>

#include "cli/cli_options.h"
#include "cli/output_format.h"
#include "contour/arc_flattening.h"
#include "contour/region_assembly.h"
#include "contour/region_orientation.h"
#include "dxf/dxf_reader.h"
#include "app/code_page.h"
#include "properties/result_text.h"
#include "properties/section_properties.h"
#include "view/section_svg.h"

#ifndef ZEQ_VERSION
#define ZEQ_VERSION "1.0.0.2"
#endif

namespace zeq {
namespace {

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// The read command's order: empty the drawing, read, flatten the arcs, assemble.
DxfReadResult LoadDrawing(const std::string& file, std::istream& in, SectionModel& model) {
  model.endpoints.SetSize(0);
  model.segments.SetSize(0);
  model.arcs.SetSize(0);
  DxfReadResult result;
  if (file == "-") {
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {DxfReadStatus::kReadError, EIO};
    ReadDxfFromMemory(bytes, model);
  } else {
    result = ReadDxf(file, model);
    if (result.status != DxfReadStatus::kOk) return result;
  }
  FlattenArcs(model);
  BuildRegions(model);
  return result;
}

std::string DisplayName(const std::string& file) { return file == "-" ? "(standard input)" : file; }

// Toggles regions the way the outer-contour menu does; false names a number with no region.
bool ApplyToggles(const std::vector<int>& toggles, SectionModel& model, int& badNumber) {
  for (const int number : toggles) {
    if (number < 1 || number > model.regionCount) {
      badNumber = number;
      return false;
    }
    Region& region = model.regions[number - 1];
    OrientRegion(region, region[0].n == 0);
  }
  return true;
}

// The section view as the dialog shows the model now, into the --svg file.
bool WriteViewSvg(const std::string& path, const SectionModel& model, std::ostream& err) {
  std::ofstream file(path, std::ios::binary);
  if (file) file << SectionSvg(model);
  file.close();
  if (file) return true;
  err << "zeq-cli: " << path << ": cannot write: " << std::strerror(errno) << "\n";
  return false;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  const CliParseResult parsed = ParseCliOptions(args);
  if (!parsed.ok) {
    err << "zeq-cli: " << parsed.error << "\nTry 'zeq-cli --help' for more information.\n";
    return kExitUsage;
  }
  const CliOptions& options = parsed.options;
  if (options.showHelp) {
    out << kCliUsage;
    return kExitOk;
  }
  if (options.showVersion) {
    out << ZEQ_VERSION << "\n";
    return kExitOk;
  }

  bool usageError = false, fileError = false, noRegion = false;
  if (options.format == OutputFormat::kCsv) out << kCsvHeader;
  // One model reused across files: its arrays keep their capacity between drawings.
  auto model = std::make_unique<SectionModel>();
  for (const std::string& file : options.files) {
    const std::string name = DisplayName(file);
    const DxfReadResult read = LoadDrawing(file, in, *model);
    if (read.status != DxfReadStatus::kOk) {
      const char* what = read.status == DxfReadStatus::kCannotOpen ? "cannot open" : "cannot read";
      err << "zeq-cli: " << name << ": " << what << ": " << std::strerror(read.errorNumber)
          << "\n";
      fileError = true;
      continue;
    }
    int badNumber = 0;
    if (!ApplyToggles(options.toggles, *model, badNumber)) {
      err << "zeq-cli: " << name << ": --toggle " << badNumber << ": the drawing has "
          << model->regionCount << (model->regionCount == 1 ? " region" : " regions") << "\n";
      usageError = true;
      continue;
    }
    if (model->regionCount == 0) {
      err << "zeq-cli: warning: " << name << ": no closed region\n";
      noRegion = true;
    }
    if (options.format == OutputFormat::kRegions) {
      if (options.files.size() > 1) out << "==> " << name << " <==\n";
      out << FormatRegionTable(*model);
      if (!options.svgPath.empty() && !WriteViewSvg(options.svgPath, *model, err)) fileError = true;
      continue;
    }
    const SectionProperties p = ComputeProperties(*model);
    if (!options.svgPath.empty() && !WriteViewSvg(options.svgPath, *model, err)) fileError = true;
    switch (options.format) {
      case OutputFormat::kText:
        if (options.files.size() > 1) out << "==> " << name << " <==\n";
        out << Cp936ToUtf8(FormatClipboardText(p));
        break;
      case OutputFormat::kJson:
        out << FormatJsonLine(name, model->regionCount, p);
        break;
      case OutputFormat::kCsv:
        out << FormatCsvRow(name, p);
        break;
      case OutputFormat::kRegions:
        break;
    }
  }
  out.flush();
  if (usageError) return kExitUsage;
  if (fileError) return kExitFileError;
  if (noRegion) return kExitNoRegion;
  return kExitOk;
}

}  // namespace zeq
