#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zeq::damaged {

// One hostile or damaged drawing, made on demand (some are tens of megabytes).
struct DamagedInput {
  std::string name;  // also the test's name: letters, digits and underscores
  std::function<std::string()> make;
};

// Test output names a row, not its bytes.
inline void PrintTo(const DamagedInput& row, std::ostream* os) { *os << row.name; }

// Every damaged drawing of the table, in a fixed order. The expected behaviour of each row
// is stated next to its checks in damaged_input_test.cpp; the bound measurement runs them all.
const std::vector<DamagedInput>& DamagedInputs();

// The bytes of the row with that name; an empty text for an unknown name.
std::string MakeDamagedInput(const std::string& name);

// Pieces the rows are made of, for checks that rebuild part of a row.
std::string Group(int code, const std::string& value);
std::string LineEntity(double x1, double y1, double x2, double y2);
std::string BoxEntities(double x, double y, double w, double h);
std::string InEntities(const std::string& body);

// A closed polygon of n segments around (cx, cy) with radius r, vertices walked once.
std::string PolygonEntities(int n, double cx, double cy, double r);

// The entity texts that the truncation rows cut, line by line (each line with its LF).
extern const std::vector<std::string> kLineEntityLines;
extern const std::vector<std::string> kArcEntityLines;
extern const std::vector<std::string> kCircleEntityLines;
extern const std::vector<std::string> kPolylineEntityLines;

}  // namespace zeq::damaged
