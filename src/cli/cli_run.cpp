#include "cli/cli_run.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <fstream>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <string_view>

#include "app/code_page.h"
#include "app/compute_section.h"
#include "app/load_section.h"
#include "app/section.h"
#include "app/toggle_region.h"
#include "cli/cad_output.h"
#include "cli/cli_options.h"
#include "cli/file_names.h"
#include "cli/output_format.h"
#include "dxf/input_limits.h"
#include "properties/result_fields.h"
#include "properties/result_text.h"
#include "properties/section_properties.h"
#include "view/section_svg.h"

#ifdef ZEQ_WITH_TORSION
#include "torsion/section_torsion.h"
#include "torsion/stress_field.h"
#endif

#ifndef ZEQ_VERSION
#define ZEQ_VERSION "1.0.0.2"
#endif

namespace zeq {
namespace {

// Standard output with every write checked. The first failure (a full disk, a closed pipe)
// is kept with its errno, and nothing is written after it.
class CheckedOutput {
 public:
  explicit CheckedOutput(std::ostream& out) : out_(out) {}

  bool Write(std::string_view text) {
    if (failed_) return false;
    errno = 0;
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    return Check();
  }

  bool Flush() {
    if (failed_) return false;
    errno = 0;
    out_.flush();
    return Check();
  }

  bool failed() const { return failed_; }
  int errorNumber() const { return errorNumber_; }

 private:
  bool Check() {
    if (out_) return true;
    failed_ = true;
    errorNumber_ = errno != 0 ? errno : EIO;  // a stream that is no file sets no errno
    return false;
  }

  std::ostream& out_;
  bool failed_ = false;
  int errorNumber_ = 0;
};

// The read command through the application layer; an empty text when the drawing was read,
// otherwise why not, for the file's message line.
std::string LoadDrawing(const std::string& file, std::istream& in, Section& section,
                        const LoadOptions& options) {
  LoadResult load;
  if (file == "-") {
    std::string bytes;
    const StreamReadResult read = ReadStream(in, kMaxInputBytes, bytes);
    if (read.status == StreamReadStatus::kTooLarge) return "file too large";
    if (read.status == StreamReadStatus::kReadError) {
      return std::string("cannot read: ") + std::strerror(read.errorNumber);
    }
    load = LoadSectionFromMemory(bytes, section, options);
  } else {
    load = LoadSection(file, section, options);
  }
  switch (load.status) {
    case LoadStatus::kOk:
      return {};
    case LoadStatus::kCannotOpen:
      return "cannot open: " + LoadFailureReason(load);
    case LoadStatus::kReadError:
      return "cannot read: " + LoadFailureReason(load);
    default:
      return LoadFailureReason(load);
  }
}

std::string DisplayName(const std::string& file) { return file == "-" ? "(standard input)" : file; }

// The regions as the outputs count them: every CAD loop, or the model's regions.
std::size_t RegionCount(const Section& section) {
  return section.cad ? section.cadSection.loops.loops.size()
                     : static_cast<std::size_t>(section.model.regionCount);
}

// What the CAD reading has to tell about a drawing it read, one warning a line: a guessed
// unit, the reader's own warnings, what was left out and the loops that cross or touch.
void WarnCadReading(const Section& section, const std::string& shownName, std::ostream& err) {
  const cad::CadDrawing& drawing = section.cadSection.drawing;
  const std::string prefix = "zeq-cli: warning: " + shownName + ": ";
  const std::string guess = CadUnitsGuess(drawing);
  if (!guess.empty()) err << prefix << guess << "; read as " << drawing.units.name << "\n";
  for (const std::string& warning : drawing.warnings) err << prefix << warning << "\n";
  const std::string leftOut = CadLeftOutSummary(drawing, section.cadSection.loops);
  if (!leftOut.empty()) err << prefix << "left out: " << leftOut << "\n";
  constexpr std::size_t kShownCrossings = 10;
  const std::string crossings = CadCrossingList(section.cadSection.loops, kShownCrossings);
  if (!crossings.empty()) {
    err << prefix << "loops that cross or touch (their areas may count twice): " << crossings
        << "\n";
  }
}

// Toggles regions the way the outer-contour menu does; false names a number with no region.
bool ApplyToggles(const std::vector<int>& toggles, Section& section, int& badNumber) {
  for (const int number : toggles) {
    if (!ToggleRegion(section, number - 1)) {
      badNumber = number;
      return false;
    }
  }
  return true;
}

enum class FileOutcome { kDone, kFileError, kUsageError, kNoRegion };

// The rows every file's output has: the eleven or the full set, then the torsion rows.
std::vector<ResultField> OutputFields(const CliOptions& options) {
  const ResultFields base =
      options.all ? FullResultFields(options.density.has_value()) : StandardResultFields();
  std::vector<ResultField> fields(base.begin(), base.end());
  if (options.torsion) {
    const ResultFields torsion = TorsionResultFields();
    fields.insert(fields.end(), torsion.begin(), torsion.end());
  }
  return fields;
}

// The torsion of the regions as they stand after the compute; false, with its message on
// err, when the section cannot be meshed.
bool AddTorsion(const CliOptions& options, const Section& section, const std::string& shownName,
                SectionResults& results, ShadedTriangles& shading, std::ostream& err) {
#ifdef ZEQ_WITH_TORSION
  TorsionOptions torsionOptions;
  torsionOptions.mesh_size = options.meshSize;
  torsionOptions.keepField = !options.svgPath.empty();
  const SectionTorsion torsion = ComputeSectionTorsion(section, torsionOptions);
  if (!torsion.failure.empty()) {
    err << "zeq-cli: " << shownName << ": torsion: " << torsion.failure << "\n";
    return false;
  }
  if (!torsion.note.empty()) {
    err << "zeq-cli: warning: " << shownName << ": torsion: " << torsion.note << "\n";
  }
  results.torsion = torsion.properties;
  if (torsion.shaded) shading = torsion.shading;
  return true;
#else
  (void)options, (void)section, (void)shownName, (void)results, (void)shading, (void)err;
  return false;  // the options refuse --torsion in this build
#endif
}

// The --svg picture; with `shading` (from --torsion) the shear stress of a unit torque
// shaded under the outlines.
std::string ViewSvg(const Section& section, const ShadedTriangles* shading) {
  const CadSection& cad = section.cadSection;
  const CadPicture cadPicture{&cad.drawing, &cad.loops, cad.originX, cad.originY};
  if (shading != nullptr && !shading->points.empty()) {
    return section.cad ? SectionSvg(section.model, cadPicture, *shading)
                       : SectionSvg(section.model, section.Curves(), *shading);
  }
  return section.cad ? SectionSvg(section.model, cadPicture)
                     : SectionSvg(section.model, section.Curves());
}

// The section view as the dialog shows the model now, into the --svg file.
bool WriteViewSvg(const CliOptions& options, const Section& section, const ShadedTriangles* shading,
                  std::ostream& err) {
  const std::string& path = options.svgPath;
  std::ofstream file(path, std::ios::binary);
  if (file) file << ViewSvg(section, shading);
  file.close();
  if (file) return true;
  err << "zeq-cli: " << QuoteName(path) << ": cannot write: " << std::strerror(errno) << "\n";
  return false;
}

// One file of the batch, from reading to its output. Messages go to err; the output's
// failure is left in out for the caller to see.
FileOutcome ProcessFile(const CliOptions& options, const std::string& file, std::istream& in,
                        CheckedOutput& out, std::ostream& err, Section& section) {
  const std::string name = DisplayName(file);
  const std::string shownName = QuoteName(name);  // for the terminal: headers and stderr
  LoadOptions loadOptions;
  loadOptions.exact = options.exact || options.cad;
  loadOptions.cad = options.cad;
  loadOptions.units = options.units;
  section.cadMessage.clear();
  std::string failure = LoadDrawing(file, in, section, loadOptions);
  const SectionModel& model = section.model;
  if (!failure.empty()) {
    // The CAD reader's own account says more than the status it maps to.
    if (options.cad && !section.cadMessage.empty()) failure = section.cadMessage;
    err << "zeq-cli: " << shownName << ": " << failure << "\n";
    return FileOutcome::kFileError;
  }
  if (section.cad) WarnCadReading(section, shownName, err);
  const std::size_t regionCount = RegionCount(section);
  int badNumber = 0;
  if (!ApplyToggles(options.toggles, section, badNumber)) {
    const char* noun = section.cad ? (regionCount == 1 ? " loop" : " loops")
                                   : (regionCount == 1 ? " region" : " regions");
    err << "zeq-cli: " << shownName << ": --toggle " << badNumber << ": the drawing has "
        << regionCount << noun << "\n";
    return FileOutcome::kUsageError;
  }
  const FileOutcome outcome = regionCount == 0 ? FileOutcome::kNoRegion : FileOutcome::kDone;
  if (outcome == FileOutcome::kNoRegion) {
    err << "zeq-cli: warning: " << shownName << ": no closed region\n";
  }
  const bool withHeader = options.files.size() > 1;
  if (options.format == OutputFormat::kRegions) {
    if (withHeader) out.Write("==> " + shownName + " <==\n");
    out.Write(section.cad ? FormatCadRegionTable(section.cadSection)
                          : FormatRegionTable(model, section.Curves()));
    if (!options.svgPath.empty() && !WriteViewSvg(options, section, nullptr, err)) {
      return FileOutcome::kFileError;
    }
    return outcome;
  }
  const std::vector<ResultField> fields = OutputFields(options);
  SectionResults results;
  if (options.all) {
    results = ComputeSectionResults(section, options.density);
  } else {
    results.standard = ComputeSection(section);
  }
  // A section that cannot be meshed has no line: its message says why.
  ShadedTriangles shading;
  if (options.torsion && !AddTorsion(options, section, shownName, results, shading, err)) {
    return FileOutcome::kFileError;
  }
  const bool svgFailed = !options.svgPath.empty() && !WriteViewSvg(options, section, &shading, err);
  const std::string units = section.cad ? section.cadSection.drawing.units.name : std::string();
  switch (options.format) {
    case OutputFormat::kText:
      if (withHeader) out.Write("==> " + shownName + " <==\n");
      out.Write(Cp936ToUtf8(FormatClipboardText(results, fields)));
      break;
    case OutputFormat::kJson:
      out.Write(FormatJsonLine(name, static_cast<int>(std::min<std::size_t>(regionCount, INT_MAX)),
                               results, fields, units));
      break;
    case OutputFormat::kCsv:
      out.Write(FormatCsvRow(name, results, fields, units));
      break;
    case OutputFormat::kRegions:
      break;
  }
  return svgFailed ? FileOutcome::kFileError : outcome;
}

int WriteErrorExit(const CheckedOutput& out, std::ostream& err) {
  err << "zeq-cli: write error: " << std::strerror(out.errorNumber()) << "\n";
  return kExitWriteError;
}

}  // namespace

StreamReadResult ReadStream(std::istream& in, std::size_t maxBytes, std::string& bytes) {
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  bytes.clear();
  in.clear();  // a second "-" reads on after the first one's end
  while (true) {
    const std::size_t room = std::min(kChunk, maxBytes - bytes.size() + 1);
    const std::size_t old = bytes.size();
    bytes.resize(old + room);
    // istream::read turns the buffer's exception on a failed read (a directory, a closed or
    // write-only descriptor) into badbit; istreambuf_iterator would let it through.
    errno = 0;
    in.read(bytes.data() + old, static_cast<std::streamsize>(room));
    const int readErrno = errno;
    bytes.resize(old + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return {StreamReadStatus::kReadError, readErrno != 0 ? readErrno : EIO};
    if (bytes.size() > maxBytes) return {StreamReadStatus::kTooLarge, 0};
    if (!in) return {};
  }
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  CheckedOutput checked(out);
  const CliParseResult parsed = ParseCliOptions(args);
  if (!parsed.ok) {
    err << "zeq-cli: " << parsed.error << "\nTry 'zeq-cli --help' for more information.\n";
    return kExitUsage;
  }
  const CliOptions& options = parsed.options;
  if (options.showHelp || options.showVersion) {
    checked.Write(options.showHelp ? std::string(kCliUsage) : ZEQ_VERSION "\n");
    if (!checked.Flush()) return WriteErrorExit(checked, err);
    return kExitOk;
  }

  bool usageError = false, fileError = false, noRegion = false;
  if (options.format == OutputFormat::kCsv) {
    checked.Write(FormatCsvHeader(OutputFields(options), options.cad));
  }
  // One model reused across files: its arrays keep their capacity between drawings. After a
  // failure part way through, a fresh one, since the old one may be half built.
  std::unique_ptr<Section> section;
  for (const std::string& file : options.files) {
    if (checked.failed()) break;
    // No exception ends the batch: the files before keep their output, the files after are
    // still read.
    try {
      if (!section) section = std::make_unique<Section>();
      switch (ProcessFile(options, file, in, checked, err, *section)) {
        case FileOutcome::kDone:
          break;
        case FileOutcome::kFileError:
          fileError = true;
          break;
        case FileOutcome::kUsageError:
          usageError = true;
          break;
        case FileOutcome::kNoRegion:
          noRegion = true;
          break;
      }
    } catch (const std::bad_alloc&) {
      section.reset();
      err << "zeq-cli: " << QuoteName(DisplayName(file)) << ": out of memory\n";
      fileError = true;
    } catch (const std::exception& e) {
      section.reset();
      err << "zeq-cli: " << QuoteName(DisplayName(file)) << ": " << e.what() << "\n";
      fileError = true;
    }
  }
  if (!checked.Flush()) return WriteErrorExit(checked, err);
  if (usageError) return kExitUsage;
  if (fileError) return kExitFileError;
  if (noRegion) return kExitNoRegion;
  return kExitOk;
}

}  // namespace zeq
