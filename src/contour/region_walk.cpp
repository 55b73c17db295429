#include "contour/region_walk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeq {

namespace {

// Segment indices by the point classes of their ends, ascending within a class; "the latest
// segment at a point" is the last one not yet walked.
class SegmentsByPoint {
 public:
  SegmentsByPoint(const MergedEnds& merged, std::size_t classCount)
      : merged_(merged), range_(classCount, Range{0, 0}), dead_(merged.segmentClasses.size(), 0) {
    ForEachEnd([&](std::size_t, std::size_t c) { ++range_[c].top; });
    std::uint32_t begin = 0;
    for (Range& r : range_) {
      const std::uint32_t n = r.top;
      r.begin = r.top = begin;
      begin += n;
    }
    list_.resize(begin);
    ForEachEnd([&](std::size_t i, std::size_t c) { list_[range_[c].top++] = static_cast<int>(i); });
  }

  // The latest live segment with an end in class c, or -1.
  int Latest(int c) {
    Range& r = range_[static_cast<std::size_t>(c)];
    while (r.top > r.begin && dead_[static_cast<std::size_t>(list_[r.top - 1])]) --r.top;
    return r.top > r.begin ? list_[r.top - 1] : -1;
  }

  void Remove(int i) { dead_[static_cast<std::size_t>(i)] = 1; }
  bool IsRemoved(std::size_t i) const { return dead_[i] != 0; }

 private:
  struct Range {
    std::uint32_t begin;
    std::uint32_t top;  // one past the last segment not known to be walked
  };

  // Calls f(segment, class) once per distinct end class of every usable segment.
  template <typename F>
  void ForEachEnd(F f) const {
    for (std::size_t i = 0; i < merged_.segmentClasses.size(); ++i) {
      const int a = merged_.segmentClasses[i].start;
      if (a < 0) continue;
      const int b = merged_.segmentClasses[i].end;
      f(i, static_cast<std::size_t>(a));
      if (b != a) f(i, static_cast<std::size_t>(b));
    }
  }

  const MergedEnds& merged_;
  std::vector<Range> range_;
  std::vector<int> list_;
  std::vector<char> dead_;
};

// The live entries: the start choice (smallest x, then y, then index) and removal of the
// latest entry equal to a point.
class LiveEntries {
 public:
  LiveEntries(const std::vector<Vertex>& entries, const std::vector<int>& pointClass)
      : entries_(entries), dead_(entries.size(), 0), live_(entries.size()) {
    // A class holds the entry itself and at most the one after it.
    classTop_.assign(entries.size(), -1);
    for (std::size_t e = 0; e < entries.size(); ++e) {
      classTop_[static_cast<std::size_t>(pointClass[e])] = static_cast<int>(e);
    }
    heap_.resize(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) heap_[e] = static_cast<int>(e);
    std::make_heap(heap_.begin(), heap_.end(), After{&entries_});
  }

  bool Empty() const { return live_ == 0; }

  // Leftmost, then lowest, then first live entry.
  int Start() {
    while (dead_[static_cast<std::size_t>(heap_.front())]) {
      std::pop_heap(heap_.begin(), heap_.end(), After{&entries_});
      heap_.pop_back();
    }
    return heap_.front();
  }

  // Removes the latest live entry of class c, if any.
  void RemoveLatest(int c) {
    int& top = classTop_[static_cast<std::size_t>(c)];
    if (top < 0) return;
    dead_[static_cast<std::size_t>(top)] = 1;
    --live_;
    top = top > c ? c : -1;
  }

  bool IsRemoved(std::size_t e) const { return dead_[e] != 0; }

 private:
  // Heap order: a comes after b when b is to be chosen first.
  struct After {
    const std::vector<Vertex>* entries;
    bool operator()(int a, int b) const {
      const Vertex& p = (*entries)[static_cast<std::size_t>(a)];
      const Vertex& q = (*entries)[static_cast<std::size_t>(b)];
      if (q.x < p.x) return true;
      if (q.x == p.x) {
        if (q.y < p.y) return true;
        if (q.y == p.y) return b < a;
      }
      return false;
    }
  };

  const std::vector<Vertex>& entries_;
  std::vector<char> dead_;
  std::size_t live_;
  std::vector<int> classTop_;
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

void WalkRegions(SectionModel& model, const MergedEnds& merged) {
  std::vector<Segment>& segments = model.segments.Storage();
  std::vector<Vertex>& entries = model.endpoints.Storage();
  SegmentsByPoint byPoint(merged, entries.size());
  LiveEntries live(entries, merged.pointClass);
  std::size_t liveSegments = segments.size();
  std::vector<int> walkedClasses;

  while (liveSegments > 0 && !live.Empty() && model.regionCount < kMaxRegions) {
    const int startEntry = live.Start();
    Region& region = model.regions[static_cast<std::size_t>(model.regionCount)];
    region.SetSize(0);
    region.Add(Vertex{0, 0, 0});  // the header; dropped again if the walk does not close
    walkedClasses.clear();

    // Follow the latest segment at P until none is left; P keeps the stored coordinates.
    double px = entries[static_cast<std::size_t>(startEntry)].x;
    double py = entries[static_cast<std::size_t>(startEntry)].y;
    int pc = merged.pointClass[static_cast<std::size_t>(startEntry)];
    for (int i = byPoint.Latest(pc); i >= 0; i = byPoint.Latest(pc)) {
      byPoint.Remove(i);
      --liveSegments;
      region.Add(Vertex{px, py, 0});
      walkedClasses.push_back(pc);
      const std::size_t k = static_cast<std::size_t>(i);
      const Segment& s = segments[k];
      const MergedEnds::Ends ends = merged.segmentClasses[k];
      if (ends.start == pc) {
        px = s.x2;
        py = s.y2;
        pc = ends.end;
      } else {
        px = s.x1;
        py = s.y1;
        pc = ends.start;
      }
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
    }
  }

  Compact(segments, [&](std::size_t i) { return byPoint.IsRemoved(i); });
  Compact(entries, [&](std::size_t e) { return live.IsRemoved(e); });
}

}  // namespace zeq
