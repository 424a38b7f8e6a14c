// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paired_runs.h"

#include "statistics.h"

namespace bench {

namespace {
// Condenses the samples of both sides into printed figures in two ways. RunMedianOf takes a
// percentile within each run and then the median of those, while Pooled joins the runs into one
// long vector so that rare slow samples keep their place.
std::vector<double> Pooled(const std::vector<std::vector<double>> &runs)
{
    std::vector<double> all;
    for (const auto &run : runs)
        all.insert(all.end(), run.begin(), run.end());
    return all;
}
}  // namespace

double PairedRuns::RunMedianOf(const std::vector<std::vector<double>> &runs, double p)
{
    std::vector<double> each;
    // If three runs have 99th percentiles of 10, 12 and 90, the result is 12: the slow run does
    // not set it.
    for (const auto &run : runs)
        each.push_back(Percentile(run, p));
    return Median(each);
}

void PairedRuns::Print(const std::string &unit) const
{
    PrintSideBySide("median (median over runs)", RunMedianOf(calculator, 50), RunMedianOf(bare, 50), unit);
    PrintSideBySide("99th percentile (median over runs)", RunMedianOf(calculator, 99), RunMedianOf(bare, 99), unit);
    const std::vector<double> all = Pooled(calculator), allBare = Pooled(bare);
    PrintSideBySide("median (all samples)", Median(all), Median(allBare), unit);
    PrintSideBySide("99th percentile (all samples)", Percentile(all, 99), Percentile(allBare, 99), unit);
    // The 100th percentile serves as the maximum, so a single slow sample decides this line.
    PrintSideBySide("maximum (all samples)", Percentile(all, 100), Percentile(allBare, 100), unit);
}

}  // namespace bench
