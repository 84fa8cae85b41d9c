/*
 * Forwards to the shortest-text writer, which ignores last, so the caller must guarantee the room.
 */
#include "app/double_text.h"

#include "app/shortest_double.h"

namespace felohop {

char* WriteDouble(char* first, char* last, double value) {
  return WriteShortestDouble(first, last, value);
}

}  // namespace felohop
