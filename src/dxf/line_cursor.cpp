/*
 * Takes a group as two line reads, rewinding for look-ahead.
 */
#include "dxf/line_cursor.h"

namespace zeq {

bool ReadGroupPair(LineCursor& cursor, std::string_view& codeText, std::string_view& valueText,
                   bool lookAhead) {
  const std::size_t noted = cursor.Position();
  const bool codeRead = cursor.ReadLine(codeText);
  const bool valueRead = cursor.ReadLine(valueText);
  if (lookAhead) cursor.Restore(noted);
  // A last code line without its value line also reports the end.
  return !codeRead || !valueRead;
}

}  // namespace zeq
