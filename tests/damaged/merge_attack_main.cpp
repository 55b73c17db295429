// Writes the merge attack drawing, or its control, aimed at the merge's fine-cell hash under a
// key the attacker assumes (the process's real key is drawn afresh in every process):
//
//   merge_attack_drawing OUT.dxf [--control] [--key K | --unkeyed] [--vertices N] [--chords N]
//                                [--merge]
//
// --unkeyed aims at the hash the merge used before it was keyed, for comparison. --merge then
// also reads the drawing, flattens it and merges its ends with the hash keyed by K, as if the
// attacker had learnt the process's key, and prints the merge's time, the cells it ended in
// and its counted idle work.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "contour/arc_flattening.h"
#include "contour/endpoint_merge.h"
#include "contour/tolerance_grid.h"
#include "damaged/merge_attack.h"
#include "dxf/dxf_reader.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s OUT.dxf [--control] [--key K | --unkeyed] [--vertices N] "
                 "[--chords N]\n",
                 argv[0]);
    return 2;
  }
  zeq::damaged::MergeAttack attack;
  std::uint64_t key = 0;
  bool unkeyed = false;
  bool merge = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--control") == 0) {
      attack.control = true;
    } else if (std::strcmp(argv[i], "--merge") == 0) {
      merge = true;
    } else if (std::strcmp(argv[i], "--unkeyed") == 0) {
      unkeyed = true;
    } else if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc) {
      key = std::strtoull(argv[++i], nullptr, 0);
    } else if (std::strcmp(argv[i], "--vertices") == 0 && i + 1 < argc) {
      attack.polylineVertices = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--chords") == 0 && i + 1 < argc) {
      attack.chordsPerArc = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "%s: unknown argument %s\n", argv[0], argv[i]);
      return 2;
    }
  }
  if (unkeyed) {
    attack.fineCellHash = zeq::damaged::UnkeyedFineCellHash;
  } else {
    attack.fineCellHash = zeq::damaged::KeyedFineCellHash(key);
  }
  const std::string text = zeq::damaged::MergeAttackDrawing(attack);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) return 1;
  if (merge) {
    zeq::SectionModel model;
    zeq::ReadDxfFromMemory(text, model);
    zeq::FlattenArcs(model);
    zeq::MergeIndexReport report;
    const auto start = std::chrono::steady_clock::now();
    zeq::MergeEndpoints(model.segments, model.endpoints, key, &report);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    static const char* const kCells[] = {"coarse", "fine", "ordered"};
    std::printf("{\"segments\": %d, \"merge_s\": %.6f, \"cells\": \"%s\", \"work\": %lld}\n",
                model.segments.GetSize(), seconds, kCells[static_cast<int>(report.cells)],
                static_cast<long long>(report.countedWork));
  }
  return 0;
}
