/*
 * Keeps the built-in grade presets in a fixed table and the user's own presets as one text in the
 * settings store, one line per preset. A preset is only a settings text. PresetSettings turns it
 * into ExerciseSettings by applying it to default settings and rejects any text that gives a parse
 * or settings problem. Each lookup, by name or by settings, searches the built-in table first. It
 * then reloads and filters the own presets from the store, so nothing is cached between calls.
 */
#include "workbench/grade_presets.h"

#include <string_view>

#include "workbench/settings_fields.h"

namespace kestrum {
namespace {

// Store key under which the whole list of own presets is kept as one value.
constexpr std::string_view kOwnPresetsKey = "presets/own";

// Whole numbers are drawn from 1 up to the maximum, the larger first; decimals from the minimum
// plus 0.1; fractions have whole parts below the maximum.
constexpr GradePreset kPresets[] = {
    {"一年级上：10以内加减法",
     "type=int op=mix mix=add-sub max1=10 max2=9 answer-max=10 distinct=1 count=20"},
    {"一年级上：10以内加法", "type=int max1=9 max2=9 answer-max=10 distinct=1 count=20"},
    {"一年级上：10以内减法", "type=int op=sub max1=10 max2=9 distinct=1 count=20"},
    {"一年级上：20以内进位加法", "type=int max1=9 max2=9 carry=some distinct=1 count=20"},
    {"一年级下：20以内退位减法",
     "type=int op=sub min1=10 max1=18 max2=9 borrow=some distinct=1 count=20"},
    {"一年级下：100以内不进位加法", "type=int max1=99 max2=99 carry=none"},
    {"一年级下：100以内不退位减法", "type=int op=sub max1=99 max2=99 borrow=none"},
    {"二年级上：100以内进位加法", "type=int max1=99 max2=99 carry=some answer-max=100"},
    {"二年级上：100以内退位减法", "type=int op=sub max1=99 max2=99 borrow=some"},
    {"二年级上：100以内加减法", "type=int op=mix mix=add-sub max1=99 max2=99 answer-max=100"},
    {"二年级上：表内乘法", "type=int op=mul max1=9 max2=9 distinct=1"},
    {"二年级下：表内除法", "type=int op=div max1=81 max2=9 answer-max=9 distinct=1"},
    {"二年级下：有余数的除法",
     "type=int op=div max1=89 max2=9 exact-division=0 answer-places=0 remainder=some "
     "answer-max=9"},
    {"三年级上：三位数加法", "type=int min1=100 max1=999 min2=10 max2=999 answer-max=9999"},
    {"三年级上：三位数减法", "type=int op=sub min1=100 max1=999 min2=10 max2=999"},
    {"三年级下：除数是一位数的除法", "type=int op=div min1=10 max1=999 max2=9 no-trivial=1"},
    {"三年级下：两位数乘两位数", "type=int op=mul min1=10 max1=99 min2=10 max2=99"},
    {"三年级下：一位小数加法", "type=dec max1=20 places1=1 max2=10 places2=1"},
    {"四年级上：三位数乘两位数", "type=int op=mul min1=100 max1=999 min2=10 max2=99"},
    {"四年级上：除数是两位数的除法",
     "type=int op=div min1=100 max1=999 min2=10 max2=99 no-trivial=1"},
    {"四年级下：小数加法", "type=dec max1=100 max2=100 places2=2"},
    {"四年级下：小数减法", "type=dec op=sub max1=100 max2=100 places2=2"},
    {"五年级上：小数乘法", "type=dec op=mul max1=100 places1=1 max2=10 places2=1"},
    {"五年级上：小数除法", "type=dec op=div max1=100 places1=2 max2=10 places2=1"},
    {"五年级下：同分母分数加法",
     "type=frac max1=1 places1=1 max2=1 places2=1 proper=1 like-denominators=1"},
    {"五年级下：分数加法", "type=frac max1=1 places1=1 max2=1 places2=1 proper=1 reduced=1"},
    {"五年级下：分数减法", "type=frac op=sub max1=1 places1=1 max2=1 places2=1 proper=1 reduced=1"},
    {"六年级：分数乘法", "type=frac op=mul max1=3 places1=1 max2=3 places2=1 reduced=1"},
    {"六年级：分数除法", "type=frac op=div max1=3 places1=1 max2=3 places2=1 reduced=1"},
    {"六年级：分数乘除法",
     "type=frac op=mix mix=mul-div max1=3 places1=1 max2=3 places2=1 reduced=1"},
};

// The custom name counts as built-in, so no own preset can take the name that MatchingPresetName
// gives when nothing matches.
bool IsBuiltInName(std::string_view name) {
  for (const GradePreset& preset : kPresets) {
    if (name == preset.Name) return true;
  }
  return name == kCustomPresetName;
}

}  // namespace

std::span<const GradePreset> GradePresets() { return kPresets; }

// Both checks must report nothing: ApplySettingsText lists what it could not read, and
// FindSettingsProblem lists what is inconsistent in the result.
std::optional<ExerciseSettings> PresetSettings(const std::string& settingsText) {
  ExerciseSettings settings;
  if (!ApplySettingsText(settingsText, settings).empty()) return std::nullopt;
  if (!FindSettingsProblem(settings).empty()) return std::nullopt;
  return settings;
}

// One line per preset: its name, a tab, its settings text.
std::vector<OwnPreset> LoadOwnPresets(const SettingsStore& store) {
  std::vector<OwnPreset> presets;
  // A missing key reads as empty text and gives an empty list.
  const std::string text = store.Read(std::string(kOwnPresetsKey)).value_or("");
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // A last line with no trailing newline is still read; a line without a tab, such as an empty
    // one, is skipped below.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // The split is at the first tab, so the settings text keeps any later tab.
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    OwnPreset preset{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
    // A line is dropped when its name would be refused for a new preset, such as one that now
    // names a built-in preset, or when its settings text does not parse cleanly.
    if (FindPresetNameProblem(preset.Name).empty() && PresetSettings(preset.Settings)) {
      presets.push_back(std::move(preset));
    }
  }
  return presets;
}

// The whole list replaces the stored value in the format LoadOwnPresets reads, and an empty list
// writes empty text.
void StoreOwnPresets(const std::vector<OwnPreset>& presets, SettingsStore& store) {
  std::string text;
  for (const OwnPreset& preset : presets) {
    text.append(preset.Name).append("\t").append(preset.Settings).append("\n");
  }
  store.Write(std::string(kOwnPresetsKey), text);
}

std::string FindPresetNameProblem(const std::string& name) {
  if (name.empty()) return "预设名称不能为空。";
  if (name.find_first_of("\t\r\n") != std::string::npos) return "预设名称不能含有制表符或换行。";
  if (IsBuiltInName(name)) return "“" + name + "”是内置预设的名称，请换一个名称。";
  return {};
}

// The first preset whose name matches decides, even when its text gives no settings.
std::optional<ExerciseSettings> FindPreset(const std::string& name, const SettingsStore& store) {
  for (const GradePreset& preset : kPresets) {
    if (name == preset.Name) return PresetSettings(preset.Settings);
  }
  for (const OwnPreset& preset : LoadOwnPresets(store)) {
    if (name == preset.Name) return PresetSettings(preset.Settings);
  }
  return std::nullopt;
}

std::string MatchingPresetName(const ExerciseSettings& settings, const SettingsStore& store) {
  for (const GradePreset& preset : kPresets) {
    // Each preset text is parsed again on every call, and a text that gives no settings never
    // compares equal.
    if (PresetSettings(preset.Settings) == settings) return preset.Name;
  }
  for (const OwnPreset& preset : LoadOwnPresets(store)) {
    if (PresetSettings(preset.Settings) == settings) return preset.Name;
  }
  return kCustomPresetName;
}

}  // namespace kestrum
