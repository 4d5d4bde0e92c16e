#include "compiler/front/integral_variables.h"

#include "compiler/front/text.h"

namespace kestrum {

const std::string& IntegralVariables::UpperCase(std::string_view name) {
  key_.assign(name);
  for (char& c : key_) c = UpperChar(c);
  return key_;
}

std::string_view IntegralVariables::InternalName(std::string_view name) {
  if (groupOfName_.empty()) return {};
  const auto found = groupOfName_.find(UpperCase(name));
  if (found == groupOfName_.end()) return {};
  return internalOfGroup_[static_cast<std::size_t>(found->second)];
}

// Every name that now stands for what `variable` stands for goes to the new level: the group of
// the variable's internal variable, and the variable itself when it still stands for itself.
void IntegralVariables::Enter(std::string_view variable, int level) {
  const std::string_view renamed = InternalName(variable);
  const std::string target = UpperCase(renamed.empty() ? variable : renamed);
  OpenBody body{};
  const auto internal = groupOfInternal_.find(target);
  if (internal != groupOfInternal_.end()) {
    body.group = internal->second;
    body.previousInternal = target;
    groupOfInternal_.erase(internal);
  } else {
    body.group = static_cast<int>(internalOfGroup_.size());
    internalOfGroup_.emplace_back();
  }
  if (groupOfName_.emplace(target, body.group).second) body.joinedName = target;
  std::string& internalName = internalOfGroup_[static_cast<std::size_t>(body.group)];
  internalName = "TCMSYS_CONST_FF_X_" + std::to_string(level);
  groupOfInternal_.emplace(internalName, body.group);
  openBodies_.push_back(std::move(body));
}

// Groups are made in the order bodies are entered, so a group made on entry is the last one.
void IntegralVariables::Leave() {
  const OpenBody body = std::move(openBodies_.back());
  openBodies_.pop_back();
  const auto group = static_cast<std::size_t>(body.group);
  groupOfInternal_.erase(internalOfGroup_[group]);
  if (!body.joinedName.empty()) groupOfName_.erase(body.joinedName);
  if (body.previousInternal.empty()) {
    internalOfGroup_.pop_back();
  } else {
    internalOfGroup_[group] = body.previousInternal;
    groupOfInternal_.emplace(body.previousInternal, body.group);
  }
}

}  // namespace kestrum
