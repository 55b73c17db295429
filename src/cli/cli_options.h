#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zeq {

enum class OutputFormat { kText, kJson, kCsv, kRegions };

struct CliOptions {
  OutputFormat format = OutputFormat::kText;
  std::vector<int> toggles;  // region numbers from 1, applied in this order
  std::vector<std::string> files;
  std::string svgPath;            // --svg: where the one file's section view goes, empty for none
  bool exact = false;             // --exact: the true curves instead of chords
  bool cad = false;               // --cad: the drawing as a CAD program shows it (implies exact)
  std::string units;              // --units: "mm", "cm", "m", "in" or "ft" over $INSUNITS
  bool all = false;               // --all: the full set after the eleven
  std::optional<double> density;  // --density D, g/cm3: the mass per metre with --all
  bool torsion = false;           // --torsion: J, Wt, shear centre, Iw after the others
  double meshSize = 0;            // --mesh-size H, mm: the largest element edge; 0 chooses it
  bool showHelp = false;
  bool showVersion = false;
};

struct CliParseResult {
  bool ok = true;
  std::string error;  // set when !ok: what was wrong with the command line
  CliOptions options;
};

CliParseResult ParseCliOptions(const std::vector<std::string>& args);

extern const char kCliUsage[];
// Whether this build has the torsion library (a cross build has not): else --torsion and
// --mesh-size are usage errors.
extern const bool kCliHasTorsion;

}  // namespace zeq
