#pragma once

#include <string>
#include <string_view>

#include "app/section.h"
#include "model/section_model.h"

namespace zeq {

// How a drawing is to be read. Both programs read with the defaults, except that the dialog
// takes regular files only.
struct LoadOptions {
  // Refuse anything but a regular file, judged before it is opened, so that a FIFO is never
  // opened (which would wait for a writer) and a device never read.
  bool regularFileOnly = false;
  // Keep every arc, circle and bulged span as one edge with its curve (the Section
  // overloads only); otherwise the arcs are flattened into chords.
  bool exact = false;
  // Read as a CAD program shows the drawing (dxf/cad_reader.h): blocks expanded, hidden
  // layers and paper space left out, the true curves kept, every closed loop a region with
  // its role from its nesting depth. Implies `exact`. The Section overloads only.
  bool cad = false;
  // With `cad`: "" to follow $INSUNITS, or "mm", "cm", "m", "in", "ft" to override it.
  std::string units;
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

// The read command into a Section: with options.exact the arcs stay single edges, merged and
// walked with their curves, and the regions are oriented by their true areas; otherwise the
// same as above, with the curves emptied. The same statuses; after a read that stopped part
// way the curves, like the regions, are still the previous drawing's.
LoadResult LoadSection(const std::string& path, Section& section, const LoadOptions& options);
LoadResult LoadSectionFromMemory(std::string_view bytes, Section& section,
                                 const LoadOptions& options);
// With options.cad the drawing is read whole into a new CadSection first, so that a read
// that fails for any reason but kCannotOpen and kOutOfMemory keeps the previous drawing, its
// loops and its regions; kCannotOpen leaves a section without regions, as above. The CAD
// reader's own account of a failure (an unknown unit is kReadError, a block expansion past
// its bounds kFileTooLarge) is then in section.cadMessage.

// Why a load did not succeed, in a few words ("line too long", "file too large", "not a regular
// file", "out of memory") or, where a call failed, the system's text for its errno; empty for kOk.
std::string LoadFailureReason(const LoadResult& result);

}  // namespace zeq
