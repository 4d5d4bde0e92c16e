// kestrum-cli generate: writes one block of exercises, or its answers, as the generate button
// would with the same settings; or saves both into a folder as the save button would.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kestrum::cli {

// kestrum-cli generate [--type int|dec|frac] [--op add|sub|mul|div|mix] [--min1 N] [--max1 N]
//   [--min2 N] [--max2 N] [--places1 N] [--places2 N] [--answer-places N] [--count N]
//   [--no-exact-division] [--seed N] [--distinct] [--no-trivial] [--carry R] [--borrow R]
//   [--remainder R] [--answer-min N] [--answer-max N] [--proper] [--reduced]
//   [--like-denominators] [--preset NAME] [--versions N | --code CODE] [--answers | --out DIR]
int RunGenerateCommand(std::span<const std::string_view> args, std::ostream& out,
                       std::ostream& err);

}  // namespace kestrum::cli
