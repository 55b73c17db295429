#include "contour/region_walk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zeq {

namespace {

// The segments at each point class, latest first, as linked lists of segment ends: node 2i
// is the start of segment i and node 2i + 1 its end (left out when both ends sit on one
// class). "The latest segment at a point" is the first live node of the class's list. The
// links take the place of the merge's per-segment classes, which are read just before their
// two elements are overwritten: 12 bytes per segment and 4 per entry in all.
class SegmentsByPoint {
 public:
  SegmentsByPoint(std::vector<int>& classes, std::size_t classCount)
      : head_(classCount, -1),
        other_(std::make_unique_for_overwrite<int[]>(classes.size() / 2)),
        dead_(classes.size() / 2, 0) {
    next_.swap(classes);
    const std::size_t segmentCount = next_.size() / 2;
    for (std::size_t i = 0; i < segmentCount; ++i) {
      const int start = next_[2 * i];
      const int end = next_[2 * i + 1];
      next_[2 * i + 1] = -1;  // a node left out has no link
      if (start < 0) {
        next_[2 * i] = -1;
        continue;
      }
      Push(start, static_cast<int>(2 * i));
      if (end != start) Push(end, static_cast<int>(2 * i + 1));
      // Given one end's class the walk needs the other's: their XOR gives it.
      other_[i] = start ^ end;
    }
  }

  // The first live node of class c, or -1.
  int Latest(int c) {
    int& head = head_[static_cast<std::size_t>(c)];
    while (head >= 0 && dead_[static_cast<std::size_t>(head >> 1)]) {
      head = next_[static_cast<std::size_t>(head)];
    }
    return head;
  }

  // The class at the far end of segment i from its end in class c.
  int OtherClass(int i, int c) const { return c ^ other_[static_cast<std::size_t>(i)]; }

  void Remove(int i) { dead_[static_cast<std::size_t>(i)] = 1; }
  bool IsRemoved(std::size_t i) const { return dead_[i] != 0; }

 private:
  void Push(int c, int node) {
    int& head = head_[static_cast<std::size_t>(c)];
    next_[static_cast<std::size_t>(node)] = head;
    head = node;
  }

  std::vector<int> head_;
  std::vector<int> next_;
  // Set for every segment in a list, the only ones read: not filled first.
  std::unique_ptr<int[]> other_;
  std::vector<char> dead_;
};

// The live entries: the start choice (smallest x, then y, then index) and removal of the
// latest entry equal to a point. The start comes from a heap of block minima, one per 64
// consecutive entries: a walk removes runs of entries made together, so it leaves a few
// blocks to scan again, where a heap of all entries had to drop every removed entry one by
// one (most of the walk's time on drawings whose regions hold many points).
class LiveEntries {
 public:
  LiveEntries(const std::vector<Vertex>& entries, const MergedEnds& merged)
      : entries_(entries),
        merged_(merged),
        dead_(entries.size(), 0),
        live_(entries.size()),
        blockMin_((entries.size() + kBlock - 1) / kBlock, -1),
        stale_(blockMin_.size(), 0) {
    // No entry is removed yet: each block's start is the merge's.
    for (std::size_t b = 0; b < blockMin_.size(); ++b) {
      blockMin_[b] = merged.blockStarts[b];
      heap_.push_back(blockMin_[b]);
    }
    std::make_heap(heap_.begin(), heap_.end(), After{&entries_});
  }

  bool Empty() const { return live_ == 0; }

  // Leftmost, then lowest, then first live entry.
  int Start() {
    for (const std::size_t b : staleBlocks_) {
      stale_[b] = 0;
      blockMin_[b] = BlockMinimum(b);
      if (blockMin_[b] >= 0) {
        heap_.push_back(blockMin_[b]);
        std::push_heap(heap_.begin(), heap_.end(), After{&entries_});
      }
    }
    staleBlocks_.clear();
    // Every block's live minimum is in the heap; what else is there has been removed.
    while (dead_[static_cast<std::size_t>(heap_.front())]) {
      std::pop_heap(heap_.begin(), heap_.end(), After{&entries_});
      heap_.pop_back();
    }
    return heap_.front();
  }

  // Removes the latest live entry of class c (the pair's second entry before its first), if
  // any.
  void RemoveLatest(int c) {
    std::size_t e = static_cast<std::size_t>(c);
    if ((merged_.entryFlags[e] & MergedEnds::kSamePointAsNext) && !dead_[e + 1]) ++e;
    if (dead_[e]) return;
    dead_[e] = 1;
    --live_;
    const std::size_t b = e / kBlock;
    if (blockMin_[b] == static_cast<int>(e) && !stale_[b]) {
      stale_[b] = 1;
      staleBlocks_.push_back(b);
    }
  }

  bool IsRemoved(std::size_t e) const { return dead_[e] != 0; }

 private:
  static constexpr std::size_t kBlock = MergedEnds::kStartBlock;

  // Heap order: a comes after b when b is to be chosen first.
  struct After {
    const std::vector<Vertex>* entries;
    bool operator()(int a, int b) const {
      const Vertex& p = (*entries)[static_cast<std::size_t>(a)];
      const Vertex& q = (*entries)[static_cast<std::size_t>(b)];
      return MergedEnds::StartsBefore(q.x, q.y, p.x, p.y) || (q.x == p.x && q.y == p.y && b < a);
    }
  };

  // The live entry of block b to be chosen first, or -1.
  int BlockMinimum(std::size_t b) const {
    const After after{&entries_};
    int best = -1;
    const std::size_t end = std::min(entries_.size(), (b + 1) * kBlock);
    for (std::size_t e = b * kBlock; e < end; ++e) {
      if (!dead_[e] && (best < 0 || after(best, static_cast<int>(e)))) best = static_cast<int>(e);
    }
    return best;
  }

  const std::vector<Vertex>& entries_;
  const MergedEnds& merged_;
  std::vector<char> dead_;
  std::size_t live_;
  std::vector<int> blockMin_;  // per block: its live minimum when last scanned, -1 for none
  std::vector<char> stale_;    // per block: its minimum was removed since
  std::vector<std::size_t> staleBlocks_;
  std::vector<int> heap_;
};

// Keeps the elements whose flag is clear, in order.
template <typename T, typename Removed>
void Compact(std::vector<T>& items, Removed removed) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!removed(i)) items[out++] = items[i];
  }
  items.resize(out);
}

}  // namespace

void WalkRegions(SectionModel& model, MergedEnds& merged) { WalkRegions(model, merged, nullptr); }

void WalkRegions(SectionModel& model, MergedEnds& merged, WalkTrace* trace) {
  if (trace) trace->regions.clear();
  std::vector<WalkStep>* steps = nullptr;
  std::vector<Segment>& segments = model.segments.Storage();
  std::vector<Vertex>& entries = model.endpoints.Storage();
  SegmentsByPoint byPoint(merged.segmentClasses, entries.size());
  LiveEntries live(entries, merged);
  std::size_t liveSegments = segments.size();
  std::vector<int> walkedClasses;

  while (liveSegments > 0 && !live.Empty() && model.regionCount < kMaxRegions) {
    const int startEntry = live.Start();
    Region& region = model.regions[static_cast<std::size_t>(model.regionCount)];
    region.SetSize(0);
    region.Add(Vertex{0, 0, 0});  // the header; dropped again if the walk does not close
    walkedClasses.clear();
    if (trace) {
      trace->regions.emplace_back();
      steps = &trace->regions.back();
    }

    // Follow the latest segment at P until none is left; P keeps the stored coordinates.
    double px = entries[static_cast<std::size_t>(startEntry)].x;
    double py = entries[static_cast<std::size_t>(startEntry)].y;
    int pc = merged.ClassOf(startEntry);
    for (int node = byPoint.Latest(pc); node >= 0; node = byPoint.Latest(pc)) {
      const int i = node >> 1;
      byPoint.Remove(i);
      --liveSegments;
      region.Add(Vertex{px, py, 0});
      walkedClasses.push_back(pc);
      const Segment& s = segments[static_cast<std::size_t>(i)];
      if (steps) steps->push_back(WalkStep{i, (node & 1) != 0});
      // An even node stands at the start (for a segment within one class, at both ends).
      if ((node & 1) == 0) {
        px = s.x2;
        py = s.y2;
      } else {
        px = s.x1;
        py = s.y1;
      }
      pc = byPoint.OtherClass(i, pc);
    }
    region.Add(Vertex{px, py, 0});
    walkedClasses.push_back(pc);

    // Every walked point gives up one entry of its own.
    for (int c : walkedClasses) live.RemoveLatest(c);

    const int size = region.GetSize();
    if (size >= 3 && region[1].x == region[size - 1].x && region[1].y == region[size - 1].y) {
      ++model.regionCount;
    } else {
      region.SetSize(0);
      if (trace) trace->regions.pop_back();
    }
  }

  Compact(segments, [&](std::size_t i) { return byPoint.IsRemoved(i); });
  Compact(entries, [&](std::size_t e) { return live.IsRemoved(e); });
}

}  // namespace zeq
