// Limits, step and value of a spin edit in one go.
#pragma once

#include <QSpinBox>

#include "workbench/workbench_state.h"

// Sets the limits, then the step, then the value, which the spin edit holds within its limits.
// A spin edit whose lower and upper ends are equal does not limit its value.
void ApplySpinSetting(QSpinBox& spin, const kestrum::SpinSetting& setting);
