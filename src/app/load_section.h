#pragma once

#include <string>
#include <string_view>

#include "model/section_model.h"

namespace zeq {

// How a drawing is to be read. Both programs read with the defaults, except that the dialog
// takes regular files only.
struct LoadOptions {
  // Refuse anything but a regular file, judged before it is opened, so that a FIFO is never
  // opened (which would wait for a writer) and a device never read.
  bool regularFileOnly = false;
};

enum class LoadStatus {
  kOk,              // read, flattened and assembled
  kCannotOpen,      // the file did not open: flattened and assembled from nothing (no regions)
  kReadError,       // a read failed part way: see below
  kLineTooLong,     // a line passed kMaxLineBytes: see below
  kFileTooLarge,    // the input passed kMaxInputBytes: see below
  kNotRegularFile,  // refused under regularFileOnly: the model is as it was
  kOutOfMemory,     // memory ran out: the model is empty, as a new one
};
// After kReadError, kLineTooLong and kFileTooLarge the command has stopped: the segments and
// arcs hold what the input gave before it stopped, while the regions, extents and outer flags
// are still the previous drawing's, which is what compute, the menu and the view read.

struct LoadResult {
  LoadStatus status = LoadStatus::kOk;
  int errorNumber = 0;  // errno of the failing call for kCannotOpen and kReadError, else 0
};

// The read command on a file: empties the model's end points, segments and arcs (in this
// order), reads the drawing's entities, flattens the arcs and assembles the regions. No
// exception leaves it; running out of memory is the status kOutOfMemory.
LoadResult LoadSection(const std::string& path, SectionModel& model,
                       const LoadOptions& options = {});

// The same on the bytes of a drawing already in memory (never kCannotOpen, kReadError or
// kNotRegularFile).
LoadResult LoadSectionFromMemory(std::string_view bytes, SectionModel& model,
                                 const LoadOptions& options = {});

// Why a load did not succeed, in a few words ("line too long", "file too large", "not a
// regular file", "out of memory") or, where a call failed, the system's text for its errno;
// empty for kOk.
std::string LoadFailureReason(const LoadResult& result);

}  // namespace zeq
