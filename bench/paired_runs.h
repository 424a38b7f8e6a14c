// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Samples of the calculator and of its bare baseline, one vector per run, and
// the figures the benchmarks print from them.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct PairedRuns {
    std::vector<std::vector<double>> calculator, bare;

    // Prints the median over runs of each run's median and 99th percentile,
    // and the same over all samples pooled, side by side with their ratios.
    void Print(const std::string &unit) const;

    // The median over runs of each run's percentile p.
    static double RunMedianOf(const std::vector<std::vector<double>> &runs, double p);
};

}  // namespace bench
