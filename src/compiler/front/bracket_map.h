// The bracket structure of a text, found in one left-to-right pass, so that the rewriting passes
// step from a call's "(" to its argument commas and its ")" instead of scanning for them.
//
// A ")" closes the nearest "(" still open; a ")" with none open closes nothing, and a "(" the text
// never closes has no ")". The stops of a "(" are the commas at its top level followed by its ")":
// each "(" and each such comma links to the next stop, the last comma of a group that is never
// closed to none.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrum {

class BracketMap {
 public:
  static constexpr std::size_t kNone = std::string_view::npos;

  // Throws std::length_error for a text of 4 GiB or more, whose positions the links cannot hold.
  explicit BracketMap(std::string_view text);

  // The stop after the "(" or top-level "," at `position`: the next "," at the same level or the
  // ")" of the group; none when the text never closes the group or has no group around it.
  std::size_t NextStop(std::size_t position) const {
    return links_[position] == kNoLink ? kNone : links_[position];
  }

  // The ")" of the group whose "(" or top-level "," is at `position`, or none. Steps over the
  // group's commas, so a caller that asks once per group stays linear in the text.
  std::size_t Closing(std::size_t position) const;

  // Whether the stop after `position` is a "," of the same group.
  bool CommaFollows(std::size_t position) const {
    const std::size_t next = NextStop(position);
    return next != kNone && text_[next] == ',';
  }

 private:
  static constexpr std::uint32_t kNoLink = UINT32_MAX;
  std::string_view text_;
  std::vector<std::uint32_t> links_;
};

}  // namespace kestrum
