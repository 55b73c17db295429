/*
 * Turns the bytes of an ASCII or binary DXF into a CadDrawing in millimetres. A Reading walks the
 * groups once, record by record, gathering layers, blocks and model-space content, and only
 * afterwards expands the model through the blocks, decides the units and scales the result. Run
 * has to come before Finish, which moves the gathered data out and so works once. Both entry
 * points empty the drawing first and share this path; they differ in whether the groups come from
 * memory or from an open file.
 */
#include "dxf/cad_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "dxf/cad_blocks.h"
#include "dxf/cad_entities.h"
#include "dxf/cad_group_reader.h"
#include "dxf/cad_units.h"
#include "dxf/input_limits.h"

namespace zeq::cad {
namespace {

constexpr std::size_t kMaxWarnings = 100;

// substr clamps the length, so an s shorter than the prefix just compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The sections the reading tells apart; kNone also stands for a SECTION without a name.
enum class Section { kNone, kHeader, kTables, kEntities, kOther };

Section SectionOf(std::string_view name) {
  if (name.empty()) return Section::kNone;
  if (EqualsUpper(name, "HEADER")) return Section::kHeader;
  if (EqualsUpper(name, "TABLES")) return Section::kTables;
  if (EqualsUpper(name, "ENTITIES")) return Section::kEntities;
  return Section::kOther;
}

class Reading {
 public:
  explicit Reading(std::string_view bytes) : groups_(bytes) { Reserve(bytes.size()); }
  Reading(std::FILE* file, std::size_t size) : groups_(file, size) { Reserve(size); }

  // Called from the constructor bodies, when context_ and model_ already exist. A 6,400,000-byte
  // input asks for room for 100,000 edges, unless kMaxCadEdges is lower.
  void Reserve(std::size_t bytes) {
    context_.poleBudget = kMaxCadPoles;
    // An edge takes some 90 bytes of ASCII text at the least: room for one every 64 bytes
    // spares the model's edges the copies of growing, whose freed blocks would stay with
    // the allocator. The pages of room never written are never touched. No more than the
    // expansion's bound is reserved.
    model_.edges.reserve(std::min(bytes / 64, static_cast<std::size_t>(kMaxCadEdges)));
  }

  // Each pass starts from a 0 group. The helpers stop in front of the next 0 group, and a record
  // passed over by continue has its remaining groups dropped by the code test, so the loop always
  // finds the next record start.
  void Run() {
    CadGroup g;
    for (;;) {
      // Group texts held in entity_ and vertices_ may dangle after this call; the block name and
      // the version are strings of their own, as they live longer.
      groups_.Forget();  // every record is done with when the next starts
      if (!groups_.Next(g)) break;
      if (g.code != 0) continue;  // stray groups between records
      const CadRecord record = RecordOf(g.text);
      if (record == CadRecord::kEof) break;
      if (record == CadRecord::kSection) {
        CloseBlock();
        section_ = Section::kNone;
        CadGroup n;
        // Peeked first because a SECTION without a name may be followed directly by the 0 group of
        // a record, which must stay for the loop.
        if (groups_.Peek(n) && n.code == 2) {
          groups_.Next(n);
          section_ = SectionOf(n.text);
        }
        if (section_ == Section::kHeader) ReadHeader();
        continue;
      }
      if (record == CadRecord::kEndSection) {
        // A block still open for lack of an ENDBLK is stored here rather than lost.
        CloseBlock();
        section_ = Section::kNone;  // records outside any section are read as model space
        continue;
      }
      if (record == CadRecord::kTable || record == CadRecord::kEndTable) continue;
      // Tested before blocks and entities, so no record inside TABLES can open a block or add
      // geometry.
      if (section_ == Section::kTables) {
        if (record == CadRecord::kLayer) ReadLayer();
        continue;
      }
      if (record == CadRecord::kBlock) {
        OpenBlock();
        continue;
      }
      if (record == CadRecord::kEndBlock) {
        CloseBlock();
        continue;
      }
      if (inBlock_) {
        // A null content still consumes the record and its vertices, which would otherwise come up
        // as records of their own.
        ReadEntityInto(record, skipBlock_ ? nullptr : &block_.content, false);
      } else if (section_ == Section::kNone || section_ == Section::kEntities) {
        ReadEntityInto(record, &model_, true);
      }
      // CLASSES, OBJECTS, THUMBNAILIMAGE, ACDSDATA: nothing a section is made of.
    }
    CloseBlock();
    // A malformed pair ends the loop just as the end of the data does: what was read before it is
    // kept, and the drawing gets this warning.
    if (!groups_.error().empty()) warnings_.push_back("reading stopped: " + groups_.error());
  }

  int ReadError() const { return groups_.readError(); }

  CadReadResult Finish(const CadReadOptions& options, CadDrawing& drawing) {
    drawing.acadVersion = acadVersion_;
    drawing.leftOut = context_.leftOut;
    drawing.warnings = std::move(warnings_);
    drawing.warnings.insert(drawing.warnings.end(), context_.warnings.begin(),
                            context_.warnings.end());
    // A drawing of a million broken splines needs no million lines of warning.
    if (drawing.warnings.size() > kMaxWarnings) {
      // Taken before the resize: 250 warnings leave the first 100 and a line saying 150 more, 101
      // entries in all.
      const std::size_t more = drawing.warnings.size() - kMaxWarnings;
      drawing.warnings.resize(kMaxWarnings);
      drawing.warnings.push_back("... and " + std::to_string(more) + " more warnings");
    }
    if (context_.overBudget) {
      return Error(drawing, "the drawing has more than " + std::to_string(kMaxCadPoles) +
                                " spline control points");
    }
    std::string message;
    CadExtent extent;
    if (!ExpandModelSpace(std::move(model_), blocks_, context_.layers, drawing, extent, message)) {
      return Error(drawing, message);
    }
    // The extent is still in drawing units here, so the units are decided before anything is
    // scaled.
    drawing.units = DecideUnits(insunits_, extent.Size(), options.units);
    Scale(drawing, drawing.units.mmPerUnit);
    return {};
  }

 private:
  static CadReadResult Error(CadDrawing& drawing, std::string message) {
    // Drops partial geometry and warnings alike, so a failed reading hands back an empty drawing.
    drawing = CadDrawing{};
    return {CadReadStatus::kTooComplex, std::move(message)};
  }

  // The groups of the record that started with the 0 group just read.
  void Collect(CadEntity& entity) {
    // storage never shrinks: after a record of 40 groups, one of 12 leaves old groups behind the
    // first 12. Users must go through the groups span, which holds until the next Collect on the
    // same entity.
    const std::size_t count = groups_.ReadRecord(entity.storage);
    entity.groups = std::span<const CadGroup>(entity.storage.data(), count);
  }

  // Header variables start with a 9 group, not a 0 group, so the whole section is a single record.
  // The last name seen says what the values after it belong to.
  void ReadHeader() {
    CadGroup g;
    std::string variable;
    while (groups_.NextInRecord(g)) {
      if (g.code == 9) {
        variable = Upper(g.text);
      } else if (variable == "$ACADVER" && g.code == 1) {
        acadVersion_ = std::string(g.text);
      } else if (variable == "$INSUNITS" && g.code == 70 && g.numeric &&
                 std::fabs(g.number) < 1e6) {
        // The bound in the condition keeps this cast within int, and a NaN fails that comparison.
        insunits_ = static_cast<int>(g.number);
      }
    }
  }

  void ReadLayer() {
    Collect(entity_);
    std::string_view name;
    // A layer without a 62 group counts as having a positive colour, that is, as switched on.
    double colour = 7;
    double flags = 0;
    for (const CadGroup& g : entity_.groups) {
      if (g.code == 2) name = g.text;
      if (g.code == 62 && g.numeric) colour = g.number;
      if (g.code == 70 && g.numeric) flags = g.number;
    }
    const long long f =
        std::isfinite(flags) && std::fabs(flags) < 1e9 ? static_cast<long long>(flags) : 0;
    // DXF marks a layer as off by a negative colour and as frozen by bit 1 of its flags: colour -7
    // with flags 5 passes true and true.
    context_.layers.Set(name, colour < 0, (f & 1) != 0);
  }

  void OpenBlock() {
    // Must precede the reset of block_ below, since a BLOCK may follow one that was never ended.
    CloseBlock();
    Collect(entity_);
    block_ = CadBlock{};
    for (const CadGroup& g : entity_.groups) {
      // The first non-empty name wins, whereas a repeated base coordinate overwrites the earlier
      // one.
      if (g.code == 2 && block_.name.empty()) block_.name = std::string(g.text);
      if (g.code == 10 && g.numeric) block_.base.x = g.number;
      if (g.code == 20 && g.numeric) block_.base.y = g.number;
    }
    const std::string key = Upper(block_.name);
    // Layout blocks hold paper space; *Model_Space's entities are in ENTITIES.
    skipBlock_ = StartsWith(key, "*PAPER_SPACE") || key == "*MODEL_SPACE";
    inBlock_ = true;
  }

  void CloseBlock() {
    // Makes the call harmless when no block is open, so Run can close at every boundary.
    // skipBlock_ keeps its last value and means something only while inBlock_ is true.
    if (!inBlock_) return;
    inBlock_ = false;
    if (!skipBlock_) {
      std::string key = Upper(block_.name);
      // A later block of the same name, letter case aside, replaces the earlier one. The key is
      // made first because block_ is moved from here.
      blocks_.insert_or_assign(std::move(key), std::move(block_));
    }
    block_ = CadBlock{};
  }

  void ReadEntityInto(CadRecord kind, CadContent* content, bool modelSpace) {
    entity_.kind = kind;
    Collect(entity_);
    std::size_t vertexCount = 0;
    if (kind == CadRecord::kPolyline) {
      CadGroup g;
      // Peeking leaves the first record that is not a VERTEX for Run.
      while (groups_.Peek(g) && g.code == 0 && RecordOf(g.text) == CadRecord::kVertex) {
        groups_.Next(g);
        // The vertices' group lists are kept from one polyline to the next.
        if (vertexCount == vertices_.size()) vertices_.emplace_back();
        vertices_[vertexCount].kind = CadRecord::kVertex;
        Collect(vertices_[vertexCount++]);
      }
    }
    if (content == nullptr) {
      // A polyline with three vertices counts once here, not four times, and its closing SEQEND is
      // not counted.
      if (skipBlock_ && inBlock_ && kind != CadRecord::kSeqEnd) ++context_.leftOut.paperSpace;
      return;
    }
    // vertices_ may hold more slots from a longer polyline before, so only the first vertexCount
    // are passed.
    AddEntity(entity_, std::span<const CadEntity>(vertices_.data(), vertexCount), modelSpace,
              *content, context_);
  }

  static void Scale(CadDrawing& d, double f) {
    // With a factor of exactly 1 the coordinates keep their bits.
    if (f == 1) return;
    auto s = [f](CadPoint& p) {
      p.x *= f;
      p.y *= f;
    };
    for (CadEdge& e : d.edges) {
      s(e.start);
      s(e.end);
      s(e.center);
      s(e.majorAxis);
      if (e.kind == CadEdgeKind::kCircularArc) e.radius *= f;
    }
    for (CadPoint& p : d.poles) s(p);
  }

  CadGroupReader groups_;
  CadReadContext context_;
  Section section_ = Section::kNone;
  bool inBlock_ = false;
  bool skipBlock_ = false;
  CadBlock block_;
  CadBlocks blocks_;
  CadContent model_;
  CadEntity entity_;
  std::vector<CadEntity> vertices_;
  std::string acadVersion_;
  // Stays -1 when the header gives no usable $INSUNITS.
  int insunits_ = -1;
  std::vector<std::string> warnings_;
};

}  // namespace

CadReadResult ReadCadDxfFromMemory(std::string_view bytes, const CadReadOptions& options,
                                   CadDrawing& drawing) {
  drawing = CadDrawing{};
  if (!options.units.empty() && MillimetresPerUnitName(options.units) == 0) {
    return {CadReadStatus::kBadOption,
            "unknown units \"" + options.units + "\" (use mm, cm, m, in or ft)"};
  }
  Reading reading(bytes);
  reading.Run();
  return reading.Finish(options, drawing);
}

CadReadResult ReadCadDxf(const std::string& path, const CadReadOptions& options,
                         CadDrawing& drawing) {
  drawing = CadDrawing{};
  std::uintmax_t size = 0;
  {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {CadReadStatus::kCannotOpen, "cannot open " + path};
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (end < 0 || static_cast<unsigned long long>(end) > kMaxInputBytes) {
      return {CadReadStatus::kCannotOpen, path + " is larger than the reader accepts"};
    }
    size = static_cast<std::uintmax_t>(end);
  }
  if (!options.units.empty() && MillimetresPerUnitName(options.units) == 0) {
    // Passing no bytes is enough: the units are refused there before any reading, with the same
    // message as for memory input.
    return ReadCadDxfFromMemory({}, options, drawing);
  }
  // The file is read through a small buffer as its groups are read, never held whole.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {CadReadStatus::kCannotOpen, "cannot open " + path};
  // The measured size caps the reading, so bytes appended to the file since then are not read.
  Reading reading(file, static_cast<std::size_t>(size));
  reading.Run();
  const int error = reading.ReadError();
  std::fclose(file);
  // Unlike a malformed pair, a failed read discards everything gathered; the drawing is still
  // empty from the reset above.
  if (error != 0) return {CadReadStatus::kCannotOpen, "cannot read " + path};
  return reading.Finish(options, drawing);
}

}  // namespace zeq::cad
