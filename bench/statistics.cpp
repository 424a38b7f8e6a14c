// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

double Percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // Ranks count from 1: for 10 samples, p 95 gives ceil(9.5) = 10, the largest, and p 50 gives
    // 5.
    const double rank = std::ceil(p / 100.0 * double(samples.size()));
    // At p 0 the rank is 0, and subtracting 1 would wrap the unsigned index.
    const std::size_t at = rank < 1 ? 0 : std::size_t(rank) - 1;
    return samples[std::min(at, samples.size() - 1)];
}

double Median(const std::vector<double> &samples)
{
    // An even count yields the lower middle sample, not an average.
    return Percentile(samples, 50);
}

void PrintSideBySide(const std::string &label, double calculator, double bare, const std::string &unit)
{
    std::printf("  %-34s %10.3f %s %10.3f %s   ratio %6.2f\n", label.c_str(), calculator, unit.c_str(), bare,
                unit.c_str(), bare != 0 ? calculator / bare : 0.0);
}

}  // namespace bench
