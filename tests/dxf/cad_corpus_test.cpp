// The CAD reading of the real drawings in ../shared/dxf-corpus (not part of the project):
// what each gives, recorded. The test skips where the drawings are absent, and fails then
// when CI is set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "contour/cad_loops.h"
#include "dxf/cad_reader.h"
#include "properties/cad_curve_integrals.h"
#include "properties/cad_properties.h"

namespace zeq::cad {
namespace {

namespace fs = std::filesystem;

fs::path CorpusDir() {
  if (const char* dir = std::getenv("ZEQ_DXF_CORPUS")) return dir;
  return fs::path(ZEQ_SOURCE_DIR) / ".." / "shared" / "dxf-corpus";
}

struct Recorded {
  const char* file;
  const char* units;  // the unit taken
  bool guessed;
  int loops;
  int material;  // loops of even depth
  long long open;
  double areaMm2;  // A in mm² (A / 100 in cm²)
};

// A CAD program shows: the octanorm profiles without their paper-space frames, the V-slot
// profiles from their blocks, the cq_* profiles in millimetres (their $INSUNITS 6 would make
// them 20 m wide). S 253 (a hinge), S 6105 (a rod in its groove) and W 908 are two parts.
// M 1052's thirteen-vertex polyline is open (a 0.1 mm slit), as drawn.
const std::vector<Recorded> kRecorded = {
    {"cq_e2020_ezdxf.dxf", "mm", true, 2, 1, 0, 162.067638415},
    {"cq_e2040_ezdxf.dxf", "mm", true, 4, 1, 0, 287.724591805},
    {"cq_e2080_ezdxf.dxf", "mm", true, 8, 1, 0, 539.038498585},
    {"cq_e4040_ezdxf.dxf", "mm", true, 6, 1, 0, 447.850749471},
    {"cq_v2020_ezdxf.dxf", "mm", true, 2, 1, 0, 162.526083211},
    {"cq_v2040_ezdxf.dxf", "mm", true, 4, 1, 0, 295.29910545},
    {"cq_v4040_ezdxf.dxf", "mm", true, 6, 1, 0, 469.924074701},
    {"lightblue_bed_plate_AC1014.dxf", "mm", false, 17, 1, 0, 54929.1998684},
    {"octanorm_M1000_AutoCAD.dxf", "mm", false, 2, 1, 0, 456.41490332},
    {"octanorm_M1018_AutoCAD.dxf", "mm", false, 2, 1, 0, 1142.12380162},
    {"octanorm_M1052_AutoCAD.dxf", "mm", false, 2, 1, 1, 1689.81285825},
    {"octanorm_M1222_AutoCAD.dxf", "mm", false, 2, 1, 0, 829.189011725},
    {"octanorm_M770_AutoCAD.dxf", "mm", false, 2, 1, 0, 1851.1898413},
    {"octanorm_S253_from_SVG_lines_only.dxf", "mm", true, 2, 2, 0, 465.057538731},
    {"octanorm_S408_AutoCAD.dxf", "mm", false, 3, 1, 0, 944.047521976},
    {"octanorm_S6105_AutoCAD.dxf", "mm", false, 2, 2, 0, 419.944420883},
    {"octanorm_W908_AutoCAD.dxf", "mm", false, 2, 2, 0, 436.279642192},
    {"octanorm_Z300_AutoCAD.dxf", "mm", false, 2, 1, 0, 154.56},
    {"vslot_2020_QCAD.dxf", "mm", true, 2, 1, 0, 169.338291027},
    {"vslot_2040_QCAD.dxf", "mm", true, 4, 1, 0, 290.779653636},
    {"vslot_2060_QCAD.dxf", "mm", true, 6, 1, 0, 412.221016246},
    {"vslot_2080_QCAD.dxf", "mm", true, 8, 1, 0, 533.662378855},
};

TEST(CadCorpus, EveryDrawingGivesItsSection) {
  if (!fs::is_directory(CorpusDir())) {
    if (std::getenv("CI")) FAIL() << "no corpus in " << CorpusDir();
    GTEST_SKIP() << "no drawings in " << CorpusDir();
  }
  for (const Recorded& r : kRecorded) {
    SCOPED_TRACE(r.file);
    CadDrawing d;
    const CadReadResult result = ReadCadDxf((CorpusDir() / r.file).string(), {}, d);
    ASSERT_EQ(result.status, CadReadStatus::kOk) << result.message;
    const CadLoopSet set = FindCadLoops(d);
    int material = 0;
    for (const CadLoop& loop : set.loops) material += loop.role == CadLoopRole::kMaterial;
    const CadSection s = CadSectionOf(d, set);
    EXPECT_EQ(d.units.name, r.units);
    EXPECT_EQ(d.units.source == CadUnitsSource::kGuessedImplausible ||
                  d.units.source == CadUnitsSource::kGuessedUndeclared,
              r.guessed);
    EXPECT_EQ(static_cast<int>(set.loops.size()), r.loops);
    EXPECT_EQ(material, r.material);
    EXPECT_EQ(set.openPieces, r.open);
    EXPECT_TRUE(set.crossings.empty());
    EXPECT_GT(s.area, 0);
    EXPECT_NEAR(s.area, r.areaMm2, 1e-9 * r.areaMm2);
  }
}

// Profiles symmetric about both centroidal axes: the equal-area axes are the centroidal
// ones, so the plastic moduli are twice the first moments of the halves, and the extreme
// fibres are equally far on either side (each found by another path of the computation).
TEST(CadCorpus, DoublySymmetricProfilesHaveMatchingModuli) {
  if (!fs::is_directory(CorpusDir())) {
    if (std::getenv("CI")) FAIL() << "no corpus in " << CorpusDir();
    GTEST_SKIP() << "no drawings in " << CorpusDir();
  }
  for (const char* file : {"cq_e2020_ezdxf.dxf", "cq_e4040_ezdxf.dxf", "cq_v2040_ezdxf.dxf",
                           "octanorm_M770_AutoCAD.dxf", "octanorm_M1000_AutoCAD.dxf"}) {
    SCOPED_TRACE(file);
    CadDrawing d;
    ASSERT_EQ(ReadCadDxf((CorpusDir() / file).string(), {}, d).status, CadReadStatus::kOk);
    const CadProperties p = ComputeCadProperties(d, FindCadLoops(d), std::nullopt);
    const auto near = [](double a, double b, const char* what) {
      EXPECT_NEAR(a, b, 1e-12 * std::fabs(b)) << what;
    };
    near(p.full.Wplx, 2 * p.eleven.Sx, "Wplx");
    near(p.full.Wply, 2 * p.eleven.Sy, "Wply");
    near(p.full.yp, p.eleven.y, "yp");
    near(p.full.xp, p.eleven.x, "xp");
    near(p.eleven.Wx1, p.eleven.Wx2, "Wx");
    near(p.eleven.Wy1, p.eleven.Wy2, "Wy");
  }
}

double JsonNumber(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? 0 : std::stod(json.substr(at + key.size() + 4));
}

// A second method: where the design's reading already sees the section (no blocks, no
// paper space, one part with its holes), its exact-curve mode agrees with this reading.
TEST(CadCorpus, AgreesWithTheExactReadingWhereBothApply) {
  if (!fs::is_directory(CorpusDir())) {
    if (std::getenv("CI")) FAIL() << "no corpus in " << CorpusDir();
    GTEST_SKIP() << "no drawings in " << CorpusDir();
  }
  for (const char* file : {"cq_e2020_ezdxf.dxf", "cq_e4040_ezdxf.dxf", "cq_v2040_ezdxf.dxf",
                           "lightblue_bed_plate_AC1014.dxf"}) {
    SCOPED_TRACE(file);
    const std::string path = (CorpusDir() / file).string();
    std::istringstream in;
    std::ostringstream out, err;
    RunCli({"--exact", "--json", path}, in, out, err);
    CadDrawing d;
    ASSERT_EQ(ReadCadDxf(path, {}, d).status, CadReadStatus::kOk);
    const CadSection s = CadSectionOf(d, FindCadLoops(d));
    const double area = JsonNumber(out.str(), "A") * 100;  // cm² to mm²
    const double ix = JsonNumber(out.str(), "Ix") * 1e4;   // cm⁴ to mm⁴
    const double iy = JsonNumber(out.str(), "Iy") * 1e4;
    EXPECT_NEAR(s.area, area, 1e-9 * area);
    EXPECT_NEAR(s.ix, ix, 1e-9 * ix);
    EXPECT_NEAR(s.iy, iy, 1e-9 * iy);
  }
}

}  // namespace
}  // namespace zeq::cad
