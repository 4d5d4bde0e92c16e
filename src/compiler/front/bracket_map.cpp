/*
 * Builds the link table in one pass over the text, with a stack holding the last stop of each
 * group still open. Closing follows those links from stop to stop.
 */
#include "compiler/front/bracket_map.h"

#include <stdexcept>

namespace kestrum {

BracketMap::BracketMap(std::string_view text) : text_(text) {
  // kNoLink itself marks a missing link, so every position must stay below it.
  if (text.size() >= kNoLink) throw std::length_error("text too long for a bracket map");
  links_.assign(text.size(), kNoLink);
  // The last stop so far of each group still open, innermost last.
  std::vector<std::uint32_t> lastStops;
  for (std::uint32_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') {
      lastStops.push_back(i);
    } else if (c == ',' && !lastStops.empty()) {
      links_[lastStops.back()] = i;
      lastStops.back() = i;
    } else if (c == ')' && !lastStops.empty()) {
      links_[lastStops.back()] = i;
      lastStops.pop_back();
    }
  }
}

// Example: for "f(a,(b),c)", the "(" at 1 links to 3, 3 to 7 and 7 to 9, so Closing(1) returns 9.
std::size_t BracketMap::Closing(std::size_t position) const {
  std::size_t stop = NextStop(position);
  while (stop != kNone && text_[stop] == ',') stop = NextStop(stop);
  return stop;
}

}  // namespace kestrum
