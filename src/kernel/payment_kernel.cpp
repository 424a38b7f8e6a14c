// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The payment formula in the program's extended type.
#include "kernel/payment_kernel.h"

#include "kernel/extended_precision.h"
#include "kernel/payment_steps.h"

namespace engine {

Payment ComputePayment(const PaymentInput &in)
{
    const ExtendedPrecision fullPrecision;
    steps::Unobserved unobserved;
    return steps::ComputePayment<Extended>(in, unobserved);
}

}  // namespace engine
