#include "engine/progress_meter.h"

#include <cmath>

void StartMeterPass(ProgressMeter* meter, std::uint32_t size)
{
    meter->step = size ? 100.0 / static_cast<double>(size) : 0.0;
    meter->value = 0.0;
}

void EndMeterPass(ProgressMeter* meter)
{
    meter->step = 0.0;
    meter->value = 0.0;
}

int MeterPosition(const ProgressMeter* meter)
{
    return static_cast<int>(meter->value);
}

// Adding a per-byte step for every byte of a large file would cost more than the cipher itself,
// so whole runs of additions are taken at once where that is exact. Within one binade of the
// sum, [2^(e-1), 2^e), every double is a multiple of the same unit u, so each addition of the
// step adds the same rounded increment d. The one exception is a step lying exactly halfway
// between two multiples of u: round-half-even then makes d depend on the sum, until one
// addition has left the sum an even multiple of u, from which on d is the same again. Runs stop
// two steps short of the binade's end; the additions around each boundary are done one by one.
void AdvanceMeter(ProgressMeter* meter, std::uint32_t count)
{
    const double step = meter->step;
    double value = meter->value;
    while (count > 0) {
        if (value > 0.0 && value >= step) {
            int exponent;
            std::frexp(value, &exponent);
            const double limit = std::ldexp(1.0, exponent);
            const double unit = std::ldexp(1.0, exponent - 53);
            const double units = step / unit;
            const bool halfway = units - std::floor(units) == 0.5;
            const bool steady = !halfway || std::fmod(value / unit, 2.0) == 0.0;
            const double increment = (value + step) - value;
            if (steady && increment == 0.0)
                break;  // the step is too small to move the sum any more
            if (steady) {
                const double room = limit - value;
                const double fitting = std::floor((room - step) / increment) - 2.0;
                if (fitting >= 1.0) {
                    const std::uint32_t run =
                        fitting >= static_cast<double>(count) ? count : static_cast<std::uint32_t>(fitting);
                    value += static_cast<double>(run) * increment;
                    count -= run;
                    continue;
                }
            }
        }
        value = value + step;
        --count;
    }
    meter->value = value;
}
