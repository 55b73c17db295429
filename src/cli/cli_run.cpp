#include "cli/cli_run.h"

#include <algorithm>
#include <cerrno>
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
                SectionResults& results, std::ostream& err) {
#ifdef ZEQ_WITH_TORSION
  TorsionOptions torsionOptions;
  torsionOptions.mesh_size = options.meshSize;
  const SectionTorsion torsion = ComputeSectionTorsion(section, torsionOptions);
  if (!torsion.failure.empty()) {
    err << "zeq-cli: " << shownName << ": torsion: " << torsion.failure << "\n";
    return false;
  }
  if (!torsion.note.empty()) {
    err << "zeq-cli: warning: " << shownName << ": torsion: " << torsion.note << "\n";
  }
  results.torsion = torsion.properties;
  return true;
#else
  (void)options, (void)section, (void)shownName, (void)results, (void)err;
  return false;  // the options refuse --torsion in this build
#endif
}

// The --svg picture; with --torsion, the shear stress of a unit torque shaded under the
// outlines, from the same mesh as the torsion results (solved again for its field).
std::string ViewSvg(const CliOptions& options, const Section& section) {
#ifdef ZEQ_WITH_TORSION
  if (options.torsion) {
    TorsionOptions torsionOptions;
    torsionOptions.mesh_size = options.meshSize;
    ShadedTriangles shading;
    std::string failure;
    if (SectionStressShading(section, torsionOptions, shading, failure)) {
      return SectionSvg(section.model, section.Curves(), shading);
    }
  }
#endif
  return SectionSvg(section.model, section.Curves());
}

// The section view as the dialog shows the model now, into the --svg file.
bool WriteViewSvg(const CliOptions& options, const Section& section, std::ostream& err) {
  const std::string& path = options.svgPath;
  std::ofstream file(path, std::ios::binary);
  if (file) file << ViewSvg(options, section);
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
  loadOptions.exact = options.exact;
  const std::string failure = LoadDrawing(file, in, section, loadOptions);
  const SectionModel& model = section.model;
  if (!failure.empty()) {
    err << "zeq-cli: " << shownName << ": " << failure << "\n";
    return FileOutcome::kFileError;
  }
  int badNumber = 0;
  if (!ApplyToggles(options.toggles, section, badNumber)) {
    err << "zeq-cli: " << shownName << ": --toggle " << badNumber << ": the drawing has "
        << model.regionCount << (model.regionCount == 1 ? " region" : " regions") << "\n";
    return FileOutcome::kUsageError;
  }
  const FileOutcome outcome = model.regionCount == 0 ? FileOutcome::kNoRegion : FileOutcome::kDone;
  if (outcome == FileOutcome::kNoRegion) {
    err << "zeq-cli: warning: " << shownName << ": no closed region\n";
  }
  const bool withHeader = options.files.size() > 1;
  if (options.format == OutputFormat::kRegions) {
    if (withHeader) out.Write("==> " + shownName + " <==\n");
    out.Write(FormatRegionTable(model, section.Curves()));
    if (!options.svgPath.empty() && !WriteViewSvg(options, section, err)) {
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
  if (options.torsion && !AddTorsion(options, section, shownName, results, err)) {
    return FileOutcome::kFileError;
  }
  const bool svgFailed = !options.svgPath.empty() && !WriteViewSvg(options, section, err);
  switch (options.format) {
    case OutputFormat::kText:
      if (withHeader) out.Write("==> " + shownName + " <==\n");
      out.Write(Cp936ToUtf8(FormatClipboardText(results, fields)));
      break;
    case OutputFormat::kJson:
      out.Write(FormatJsonLine(name, model.regionCount, results, fields));
      break;
    case OutputFormat::kCsv:
      out.Write(FormatCsvRow(name, results, fields));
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
    checked.Write(FormatCsvHeader(OutputFields(options)));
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
