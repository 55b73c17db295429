/*
 * Turns the argument list into CliOptions or into one message saying what is wrong, and holds the
 * help text. One pass reads the arguments from left to right and stops at the first mistake.
 * Conditions that involve several options are checked after the pass, so that their order on the
 * command line does not matter. The help text and kCliHasTorsion depend on the same build switch,
 * so that the help lists the torsion options just where the parser accepts them.
 */
#include "cli/cli_options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "cli/file_names.h"

namespace zeq {

// Adjacent literals join into one string, which lets the torsion lines drop out by #ifdef. The
// extern declaration in the header gives this constant external linkage; without it a const object
// would be local to this file.
const char kCliUsage[] =
    "Usage: zeq-cli [OPTION]... FILE...\n"
    "Read ASCII DXF section drawings and print their section properties (cm units).\n"
    "\n"
    "  (default)          the two tab-separated lines the dialog copies to the clipboard\n"
    "  --json             one JSON object per file and line\n"
    "  --csv              a header line, then one row per file\n"
    "  --regions          the assembled regions (number, outer/hole, vertices, signed\n"
    "                     area in cm2, bounding box in mm) instead of the properties\n"
    "  --toggle N[,N...]  before computing, switch region N (numbered from 1) between\n"
    "                     outer contour and hole, in the order given\n"
    "  --svg OUT.svg      also write the section view of the one FILE, as the dialog\n"
    "                     shows it (after computing: the cross at the centroid)\n"
    "  --exact            keep arcs, circles and bulges as true curves and integrate\n"
    "                     them exactly, instead of replacing them by 1 mm chords\n"
    "  --cad              read every FILE as a CAD program shows it (binary DXF too):\n"
    "                     blocks (INSERT, MINSERT) expanded, model space only, layers\n"
    "                     that are off or frozen left out; LINE, ARC, CIRCLE,\n"
    "                     LWPOLYLINE, POLYLINE, ELLIPSE and SPLINE kept as true\n"
    "                     curves (implies --exact); $INSUNITS honoured; every closed\n"
    "                     loop is a region, material at an even nesting depth and a\n"
    "                     hole at an odd one. --json gains \"units\", --csv a units\n"
    "                     column; what was left out, and a guessed unit, go to\n"
    "                     standard error. With --regions: the unit, then every loop\n"
    "                     (number, material or hole, depth, edges, entity kinds,\n"
    "                     signed area in cm2, bounding box in mm), open pieces and\n"
    "                     crossing loops; --toggle N switches loop N\n"
    "  --units U          with --cad, read the drawing in U (mm, cm, m, in or ft)\n"
    "                     instead of its $INSUNITS\n"
    "  --all              add the full set: Ixy, principal moments and angle, radii of\n"
    "                     gyration, Ip, W1, W2, plastic moduli and axes, perimeter\n"
    "  --density D        with --all, also the mass per metre (kg/m) for D in g/cm3\n"
#ifdef ZEQ_WITH_TORSION
    "  --torsion          add St Venant torsion by finite elements: J (cm4), Wt (cm3),\n"
    "                     the shear centre xs, ys from the centroid (cm), Iw (cm6) and\n"
    "                     the number of elements; the mesh is refined until J changes\n"
    "                     by less than 0.05 %\n"
    "                     (with --svg, the view shades the shear stress of a torque\n"
    "                     of 1 kN m, in N/mm2)\n"
    "  --mesh-size H      with --torsion, mesh with elements of edge at most H mm\n"
#endif
    "  --help             show this help\n"
    "  --version          show the version\n"
    "\n"
    "Exit status: 0 success; 1 a file could not be opened or read; 2 usage error;\n"
    "3 a file gave no closed region; 4 the output could not be written.\n";

#ifdef ZEQ_WITH_TORSION
const bool kCliHasTorsion = true;
#else
const bool kCliHasTorsion = false;
#endif

namespace {

// An argument in a message: in single quotes when it is plain, in the shell's $'...' form
// when it holds what a terminal would act on.
std::string Quoted(const std::string& arg) {
  // A text that QuoteName returns unchanged gets its quotes here; one that it altered is passed on
  // as it is, so that nothing is quoted twice.
  const std::string quoted = QuoteName(arg);
  return quoted == arg ? "'" + arg + "'" : quoted;
}

// A positive finite number, the whole text.
bool ParsePositive(const std::string& text, double& value) {
  // from_chars stops at the first character that does not fit, so the end pointer must be compared
  // to refuse "7.85kg". It also accepts "inf" and "nan", hence isfinite. A refused number such as
  // "-3" may already stand in `value`, so callers must not use it after false.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() &&
         std::isfinite(value) && value > 0;
}

// "3,1,2" -> {3, 1, 2}; every item a positive decimal number.
bool ParseToggleList(std::string_view text, std::vector<int>& out) {
  while (true) {
    // Without a comma this is npos, and substr then takes the whole rest as the last item.
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The empty item refuses "1,,2", the error code catches a number too large for int, the end
    // pointer refuses "2x", and the last test refuses 0, since numbers start at 1.
    if (item.empty() || ec != std::errc() || ptr != item.data() + item.size() || value < 1) {
      return false;
    }
    // Items before a bad one stay in `out`; the caller gives up on false, so they are not applied.
    out.push_back(value);
    if (comma == std::string_view::npos) return true;
    // Drops the item with its comma: "3,1,2" becomes "1,2". After "1," an empty text is left,
    // which the next round refuses.
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

CliParseResult ParseCliOptions(const std::vector<std::string>& args) {
  CliParseResult result;
  CliOptions& o = result.options;
  bool formatSet = false;
  // Returns a copy of `result`, in which the options read so far remain; `ok` must be checked
  // before they are used.
  auto fail = [&](std::string message) {
    result.ok = false;
    result.error = std::move(message);
    return result;
  };
  auto setFormat = [&](OutputFormat format) {
    // The same format may be given twice, a different one may not. formatSet is needed because
    // `format` holds a default before any option is read.
    if (formatSet && o.format != format) return false;
    o.format = format;
    formatSet = true;
    return true;
  };
  bool onlyFiles = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" counts as a file, and so does an empty argument. After "--" everything is a file,
    // so that one named "--json" can still be given.
    if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
      o.files.push_back(arg);
    } else if (arg == "--") {
      onlyFiles = true;
    } else if (arg == "--help" || arg == "-h") {
      o.showHelp = true;
    } else if (arg == "--version") {
      o.showVersion = true;
    } else if (arg == "--json" || arg == "--csv" || arg == "--regions") {
      const OutputFormat f = arg == "--json"  ? OutputFormat::kJson
                             : arg == "--csv" ? OutputFormat::kCsv
                                              : OutputFormat::kRegions;
      if (!setFormat(f)) return fail("--json, --csv and --regions exclude each other");
    } else if (arg == "--toggle" || arg.rfind("--toggle=", 0) == 0) {
      std::string list;
      if (arg == "--toggle") {
        if (i + 1 >= args.size()) return fail("--toggle needs a list of region numbers");
        // Advancing `i` keeps the loop from reading the value again as an argument. The value is
        // taken whatever it looks like, even with a leading dash; the other options with a value
        // work the same way.
        list = args[++i];
      } else {
        // 9 is the length of "--toggle="; the substr calls of the other options skip their own
        // prefix likewise.
        list = arg.substr(9);
      }
      // The list is appended, so "--toggle 3 --toggle 1,2" gives 3, 1, 2.
      if (!ParseToggleList(list, o.toggles)) {
        return fail("--toggle takes region numbers from 1, separated by commas: " + Quoted(list));
      }
    } else if (arg == "--svg" || arg.rfind("--svg=", 0) == 0) {
      if (arg == "--svg") {
        if (i + 1 >= args.size()) return fail("--svg needs an output file name");
        o.svgPath = args[++i];
      } else {
        o.svgPath = arg.substr(6);
      }
      // An empty path means elsewhere that no picture is wanted, so "--svg=" would otherwise be
      // ignored without a word.
      if (o.svgPath.empty()) return fail("--svg needs an output file name");
    } else if (arg == "--exact") {
      o.exact = true;
    } else if (arg == "--cad") {
      o.cad = true;
    } else if (arg == "--units" || arg.rfind("--units=", 0) == 0) {
      if (arg == "--units") {
        if (i + 1 >= args.size()) return fail("--units needs a unit: mm, cm, m, in or ft");
        o.units = args[++i];
      } else {
        o.units = arg.substr(8);
      }
      // The spelling is exact, so "MM" is refused. "--units=" is refused too, which leaves an
      // empty `units` to mean that the option was not given.
      if (o.units != "mm" && o.units != "cm" && o.units != "m" && o.units != "in" &&
          o.units != "ft") {
        return fail("--units takes mm, cm, m, in or ft: " + Quoted(o.units));
      }
    } else if (arg == "--all") {
      o.all = true;
    } else if (arg == "--density" || arg.rfind("--density=", 0) == 0) {
      std::string text;
      if (arg == "--density") {
        if (i + 1 >= args.size()) return fail("--density needs a value in g/cm3");
        text = args[++i];
      } else {
        text = arg.substr(10);
      }
      // Parsed into a local first, so that the optional `density` has a value only once the number
      // has been accepted.
      double value = 0;
      if (!ParsePositive(text, value)) {
        return fail("--density takes a positive number in g/cm3: " + Quoted(text));
      }
      o.density = value;
    } else if (arg == "--torsion") {
      if (!kCliHasTorsion) return fail("--torsion is not available in this build");
      o.torsion = true;
    } else if (arg == "--mesh-size" || arg.rfind("--mesh-size=", 0) == 0) {
      if (!kCliHasTorsion) return fail("--mesh-size is not available in this build");
      std::string text;
      if (arg == "--mesh-size") {
        if (i + 1 >= args.size()) return fail("--mesh-size needs a value in mm");
        text = args[++i];
      } else {
        text = arg.substr(12);
      }
      // Only values above 0 pass, so a meshSize of 0 still means "not given" in the check after
      // the loop.
      if (!ParsePositive(text, o.meshSize)) {
        return fail("--mesh-size takes a positive number in mm: " + Quoted(text));
      }
    } else {
      return fail("unknown option " + Quoted(arg));
    }
  }
  // Help and version need no file, but the checks below apply to them as well.
  if (!o.showHelp && !o.showVersion && o.files.empty()) return fail("no input file");
  if (!o.svgPath.empty() && o.files.size() > 1) return fail("--svg takes exactly one FILE");
  // Checked here rather than in the loop, so that --mesh-size may stand before --torsion.
  if (o.meshSize > 0 && !o.torsion) return fail("--mesh-size needs --torsion");
  if (!o.units.empty() && !o.cad) return fail("--units needs --cad");
  // The region listing is printed instead of the properties, so torsion results would have no
  // place in it.
  if (o.torsion && o.format == OutputFormat::kRegions) {
    return fail("--torsion and --regions exclude each other");
  }
  return result;
}

}  // namespace zeq
