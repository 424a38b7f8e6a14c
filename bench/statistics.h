// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Order statistics of timing samples, and the side-by-side lines the
// benchmarks print: the calculator's figure, the bare window's, their ratio.
#pragma once

#include <string>
#include <vector>

namespace bench {

// The nearest-rank percentile p (0..100) of the samples; 0 for none.
double Percentile(std::vector<double> samples, double p);
double Median(const std::vector<double> &samples);

// Prints "label  calculator  bare  ratio" with the figures in the given unit.
void PrintSideBySide(const std::string &label, double calculator, double bare, const std::string &unit);

}  // namespace bench
