// The progress bar's position during a pass: the running double-precision sum of 100 / size,
// one addition per data byte, truncated toward zero (so a 12-byte pass ends at 99, not 100).
#pragma once

#include <cstdint>

struct ProgressMeter {
    double step;
    double value;
};

// A pass over size bytes (the header byte included) begins; the bar stands at 0.
void StartMeterPass(ProgressMeter* meter, std::uint32_t size);
// Adds the step count times, with exactly the result of count separate additions.
void AdvanceMeter(ProgressMeter* meter, std::uint32_t count);
// The pass has ended: the bar falls back to 0.
void EndMeterPass(ProgressMeter* meter);
int MeterPosition(const ProgressMeter* meter);
