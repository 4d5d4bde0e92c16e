#include "app/spin_setting.h"

#include <climits>

// The value is set last so the new range clamps it; equal ends give the full int range.
void ApplySpinSetting(QSpinBox& spin, const kestrum::SpinSetting& setting) {
  if (setting.Lower == setting.Upper) {
    spin.setRange(INT_MIN, INT_MAX);
  } else {
    spin.setRange(setting.Lower, setting.Upper);
  }
  spin.setSingleStep(setting.Step);
  spin.setValue(setting.Value);
}
