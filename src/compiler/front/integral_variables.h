// The variables of the integrals whose bodies enclose the text being rewritten, outermost first.
// Inside the body of the integral at level L every name equal to its variable, ignoring case,
// stands for the level's internal variable TCMSYS_CONST_FF_X_L. Bodies are renamed from the
// outside in, so an inner variable is compared with names as the outer levels left them: in
// FF(0,1,X,FF(0,1,X,X)) the inner variable is TCMSYS_CONST_FF_X_0, and the inner body's X
// becomes TCMSYS_CONST_FF_X_1.
//
// Names that stand for the same internal variable form a group, so entering or leaving a body
// costs a few table updates however many names the outer levels renamed.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrum {

class IntegralVariables {
 public:
  bool Empty() const { return openBodies_.empty(); }

  // The internal variable `name` stands for, or an empty view when it stands for itself. The
  // view is valid until the next Enter or Leave.
  std::string_view InternalName(std::string_view name);

  // Enters the body of the integral at `level` whose variable is `variable`.
  void Enter(std::string_view variable, int level);
  // Leaves the innermost body.
  void Leave();

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };
  using NameTable = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

  // What entering a body changed, to be undone when it is left.
  struct OpenBody {
    int group;
    std::string previousInternal;  // the group's internal variable before; empty for a new group
    std::string joinedName;        // the name that joined the group; empty for none
  };

  const std::string& UpperCase(std::string_view name);

  NameTable groupOfName_;      // upper-case name -> group
  NameTable groupOfInternal_;  // internal variable -> the group that stands for it
  std::vector<std::string> internalOfGroup_;
  std::vector<OpenBody> openBodies_;
  std::string key_;  // the upper-case name being looked up
};

}  // namespace kestrum
