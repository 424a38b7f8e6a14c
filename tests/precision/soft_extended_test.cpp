// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// SoftExtended against the x87 unit, bit for bit:
//   - ten million random cases, each of every operation the kernel uses (+,
//     -, *, /, the six comparisons, from double and from int, to double), on
//     operands in the tariff's ranges and around them, with cases built to lie
//     exactly halfway between two results, and a few at the format's edges;
//   - every payment of the tariff: each value and each range end of K1 … K7
//     under every contract type and limit, times the benefit, every
//     bonus-malus class and every discount, through the kernel's own formula,
//     every value formed on the way and the doubles it ends with.
// Where there is no x87 unit (WebAssembly) the same cases run in SoftExtended
// alone, and a digest of all their results must be the one the x87 unit gives.
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "check/check.h"
#include "kernel/extended_precision.h"
#include "kernel/payment_steps.h"
#include "kernel/soft_extended.h"
#include "tariff/tariff_in_hundredths.h"

#if STRAHOMIR_HAS_X87 && LDBL_MANT_DIG == 64
#define WITH_X87 1
#else
#define WITH_X87 0
#endif

namespace {

// One result: an extended value's ten bytes, a double's eight, or a truth.
struct Entry {
    std::uint64_t low;
    std::uint32_t high;
    bool operator==(const Entry &) const = default;
};
constexpr std::uint32_t DoubleTag = 0x10000, TruthTag = 0x20000;

Entry EntryOf(const SoftExtended &x)
{
    return {x.Significand(), x.SignExponent()};
}

#if WITH_X87
using X87 = long double;

Entry EntryOf(const X87 &x)
{
    Entry e;
    std::uint16_t high;
    std::memcpy(&e.low, &x, 8);
    std::memcpy(&high, reinterpret_cast<const char *>(&x) + 8, 2);
    e.high = high;
    return e;
}
#endif

// The values of one case or step, in the order they were formed.
template <class X>
struct Results {
    Entry entries[40];
    int count = 0;

    void operator()(const X &x) { entries[count++] = EntryOf(x); }
    void operator()(double x)
    {
        Entry e{0, DoubleTag};
        std::memcpy(&e.low, &x, 8);
        entries[count++] = e;
    }
    void operator()(bool truth) { entries[count++] = {truth ? 1u : 0u, TruthTag}; }
};

struct Digest {
    std::uint64_t value = 0xCBF29CE484222325u;
    void Add(std::uint64_t word)
    {
        value ^= word;
        value *= 0x100000001B3u;
        value ^= value >> 29;
    }
    template <class X>
    void Add(const Results<X> &results)
    {
        for (int i = 0; i < results.count; ++i) {
            Add(results.entries[i].low);
            Add(results.entries[i].high);
        }
    }
};

#if WITH_X87
std::string Hex(const Entry &e)
{
    char buf[48];
    if (e.high == DoubleTag)
        std::snprintf(buf, sizeof buf, "double %016llx", static_cast<unsigned long long>(e.low));
    else if (e.high == TruthTag)
        std::snprintf(buf, sizeof buf, "%s", e.low != 0 ? "true" : "false");
    else
        std::snprintf(buf, sizeof buf, "%04x:%016llx", e.high, static_cast<unsigned long long>(e.low));
    return buf;
}
#endif

// splitmix64: the same numbers on every target, as long as no two calls are
// the operands of one operator or the arguments of one function, whose order
// the compilers choose.
struct Random {
    std::uint64_t state;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
};

constexpr int Bias = 16383;

__extension__ typedef unsigned __int128 Wide;

// m * 2^exponent (m not zero) as extended bits, when it lies in the normal range.
Entry Scaled(std::uint64_t m, int exponent, bool negative = false)
{
    int shift = 0;
    while ((m << shift >> 63) == 0)
        ++shift;
    const int biased = exponent - shift + Bias + 63;
    return {m << shift, static_cast<std::uint32_t>((negative ? 0x8000 : 0) | biased)};
}

// The biased exponent of the values the tariff forms: from about 2^-10 to 2^24.
int TariffExponent(Random &r)
{
    return Bias - 10 + r.Below(35);
}

double TariffDouble(Random &r)
{
    static const double constants[] = {291.49, 0.5, 3, 0.95, 0.9, 0.85, 0.01, 1, 10, 100, 1000};
    switch (r.Below(4)) {
    case 0: return constants[r.Below(sizeof constants / sizeof *constants)];
    case 1: return static_cast<double>(r.Below(100000000)) / 100.0;  // an amount in kopecks
    default: return static_cast<double>(1 + r.Below(500)) / 100.0;   // a coefficient in hundredths
    }
}

Entry ExtendedOf(double d)
{
    return EntryOf(SoftExtended(d));
}

// Values at the edges of the format: zeros, infinities, NaNs, denormals, and
// exponents where products and quotients overflow or underflow.
Entry EdgeValue(Random &r)
{
    const std::uint32_t sign = r.OneIn(2) ? 0x8000 : 0;
    const std::uint64_t top = std::uint64_t(1) << 63, quiet = std::uint64_t(1) << 62;
    switch (r.Below(8)) {
    case 0: return {0, sign};
    case 7: return {top | quiet, sign | 0x7FFF};  // the default NaN of either sign
    case 1: return {top, sign | 0x7FFF};
    case 2: return {top | quiet | (r.Next() >> 2), sign | 0x7FFF};
    case 3: return {top | ((r.Next() >> 2) | 1), sign | 0x7FFF};  // signalling
    case 4: return {r.Next() >> (1 + r.Below(63)), sign};         // denormal
    case 5: return {r.Next() | top, sign | static_cast<std::uint32_t>(1 + r.Below(200))};
    default: return {r.Next() | top, sign | static_cast<std::uint32_t>(0x7FFE - r.Below(200))};
    }
}

struct Operands {
    Entry a, b;
    double d = 0;
    int i = 0;
    bool tie = false;  // a * b, a + b or a - b lies exactly halfway
};

Operands RandomOperands(Random &r)
{
    Operands o;
    const std::uint64_t top = std::uint64_t(1) << 63;
    const int kind = r.Below(100);
    if (kind < 20) {
        o.a = ExtendedOf(TariffDouble(r));
        o.b = ExtendedOf(TariffDouble(r));
    } else if (kind < 45) {
        // Products of the tariff's values: all 64 bits in use.
        o.a = {r.Next() | top, static_cast<std::uint32_t>(TariffExponent(r))};
        o.b = r.OneIn(2) ? ExtendedOf(TariffDouble(r))
                         : Entry{r.Next() | top, static_cast<std::uint32_t>(TariffExponent(r))};
    } else if (kind < 55) {
        // Fewer bits: exact results, and results near a power of two.
        for (Entry *x : {&o.a, &o.b}) {
            const std::uint64_t bits = r.Next() | top;
            *x = {bits & ~std::uint64_t(0) << r.Below(64), static_cast<std::uint32_t>(TariffExponent(r))};
        }
    } else if (kind < 70) {
        // Two odd 33-bit integers whose product has 65 bits: the product lies
        // exactly halfway between two extended values.
        const std::uint64_t A = (std::uint64_t(1) << 32) | r.Next() >> 32 | 1;
        const std::uint64_t low = ~std::uint64_t(0) / A + 1;
        const auto high = static_cast<std::uint64_t>(((Wide(1) << 65) - 1) / A);
        std::uint64_t B = low + r.Next() % (high - low + 1);
        if (B % 2 == 0)
            B += B < high ? 1 : -1;
        for (const auto &[x, m] : {std::pair{&o.a, A}, std::pair{&o.b, B}}) {
            const int exponent = -40 + r.Below(20);
            *x = Scaled(m, exponent, r.OneIn(10));
        }
        o.tie = true;
    } else if (kind < 85) {
        // A value and a half of its last place, or an odd multiple of it:
        // the sum and the difference lie exactly halfway.
        o.a = {r.Next() | top, static_cast<std::uint32_t>(TariffExponent(r))};
        const std::uint64_t odd = static_cast<std::uint64_t>(r.Below(8)) * 2 + 1;
        o.b = Scaled(odd, static_cast<int>(o.a.high) - Bias - 63 - 1, r.OneIn(2));
        o.tie = true;
    } else if (kind < 90) {
        // Fifty-four bits, the last one set: halfway between two doubles.
        o.a = {((r.Next() | top) & ~((std::uint64_t(1) << 11) - 1)) | (std::uint64_t(1) << 10),
               static_cast<std::uint32_t>(TariffExponent(r))};
        o.b = ExtendedOf(TariffDouble(r));
    } else if (kind < 95) {
        // Round's quotient: whole units over 1, 100 or 1000.
        o.a = ExtendedOf(static_cast<double>(r.Below(1000000000)));
        static const int units[] = {1, 100, 1000};
        o.b = ExtendedOf(units[r.Below(3)]);
    } else if (kind < 97) {
        // Close to each other: the difference cancels most of the bits.
        o.a = {r.Next() | top, static_cast<std::uint32_t>(TariffExponent(r))};
        o.b = {o.a.low ^ (r.Next() >> r.Below(64)), o.a.high};
        o.b.low |= top;
    } else {
        o.a = r.OneIn(2) ? EdgeValue(r) : ExtendedOf(TariffDouble(r));
        o.b = EdgeValue(r);
    }
    if (r.OneIn(2))
        std::swap(o.a, o.b);

    switch (r.Below(4)) {
    case 0: {
        std::uint64_t bits = r.Next();
        std::memcpy(&o.d, &bits, sizeof o.d);
        break;
    }
    default: o.d = TariffDouble(r); break;
    }
    switch (r.Below(4)) {
    case 0: o.i = static_cast<int>(static_cast<std::uint32_t>(r.Next())); break;
    case 1: o.i = r.OneIn(2) ? INT_MIN : INT_MAX; break;
    default: o.i = r.Below(2001) - 1000; break;
    }
    return o;
}

template <class X>
X ValueOf(const Entry &e)
{
    if constexpr (std::is_same_v<X, SoftExtended>) {
        return SoftExtended::FromBits(e.low, static_cast<std::uint16_t>(e.high));
    } else {
        X x = 0;
        const auto high = static_cast<std::uint16_t>(e.high);
        std::memcpy(&x, &e.low, 8);
        std::memcpy(reinterpret_cast<char *>(&x) + 8, &high, 2);
        return x;
    }
}

template <class X>
void Operations(const Operands &o, Results<X> &out)
{
    const X a = ValueOf<X>(o.a), b = ValueOf<X>(o.b);
    const X product = a * b, sum = a + b, difference = a - b, quotient = a / b;
    out(product);
    out(sum);
    out(difference);
    out(quotient);
    out(a < b);
    out(a > b);
    out(a <= b);
    out(a >= b);
    out(a == b);
    out(a != b);
    out(static_cast<double>(a));
    out(static_cast<double>(product));
    out(static_cast<double>(sum));
    out(static_cast<double>(difference));
    out(static_cast<double>(quotient));
    const X fromDouble = o.d, fromInt = o.i;
    out(fromDouble);
    out(fromInt);
    out(a * o.d);
    out(a - o.i);
}

#if WITH_X87
int shownFailures = 0;

// The results of one step in the x87 unit (want) and in SoftExtended (got).
template <class Describe>
void Compare(const Entry *want, int wantCount, const Entry *got, int gotCount, Describe describe)
{
    for (int i = 0; i < wantCount || i < gotCount; ++i) {
        if (i < wantCount && i < gotCount && want[i] == got[i])
            continue;
        check::Tally(false);
        if (shownFailures++ < 20)
            std::printf("FAIL %s: value %d is %s in SoftExtended, %s in the x87 unit\n", describe().c_str(), i,
                        i < gotCount ? Hex(got[i]).c_str() : "missing",
                        i < wantCount ? Hex(want[i]).c_str() : "missing");
        return;
    }
}
#endif

// Each part of the test, its share of the work, and the digest the x87 unit
// gives its results.
struct Part {
    const char *name;
    int share;
    std::uint64_t digest;
};
constexpr int Shares = 4;
constexpr Part parts[] = {
    {"operations", 0, 0x1971ffa15752d659u}, {"operations", 1, 0xeaf58099602ec17eu},
    {"operations", 2, 0xe55a6c990dc22054u}, {"operations", 3, 0x05546da8f5df277du},
    {"payments", 0, 0x8b2ab37b9a96d516u},   {"payments", 1, 0xd3124358c536629eu},
    {"payments", 2, 0x3dcc22b3b5172833u},   {"payments", 3, 0x93ec3f001b65db33u},
};

constexpr int Cases = 10000000;

void CheckOperations(const Part &part)
{
    Digest digest;
    long long results = 0, ties = 0;
    for (int n = part.share; n < Cases; n += Shares) {
        Random r{0x5EED0F50F7E87ull + static_cast<std::uint64_t>(n) * 0xD1B54A32D192ED03ull};
        const Operands o = RandomOperands(r);
        Results<SoftExtended> soft;
        Operations(o, soft);
        results += soft.count;
        ties += o.tie ? 1 : 0;
#if !WITH_X87
        digest.Add(soft);
#else
        Results<X87> x87;
        Operations(o, x87);
        digest.Add(x87);
        Compare(x87.entries, x87.count, soft.entries, soft.count, [&] {
            Entry d{0, DoubleTag};
            std::memcpy(&d.low, &o.d, 8);
            return "case " + std::to_string(n) + ": a " + Hex(o.a) + ", b " + Hex(o.b) + ", d " + Hex(d) + ", i " +
                   std::to_string(o.i);
        });
#endif
    }
    std::printf("operations %d/%d: %lld cases, %lld results, %lld built to lie halfway, digest %016llx\n", part.share,
                Shares, (Cases - part.share + Shares - 1) / Shares * 1ll, results, ties,
                static_cast<unsigned long long>(digest.value));
    CHECK_WHY(digest.value == part.digest, "the digest of the operations is not the x87 unit's");
}

// The tariff's values and range ends of one coefficient, in hundredths.
template <std::size_t N>
void AddEnds(std::set<int> &values, const tariff_copy::Range (&ranges)[N])
{
    for (const tariff_copy::Range &range : ranges)
        if (range.min != -100)
            values.insert({range.min, range.max});
}

std::vector<double> Coefficients(const std::set<int> &hundredths)
{
    std::vector<double> values;
    for (const int h : hundredths)
        values.push_back(h / 100.0);
    return values;
}

// Each coefficient's values and range ends under all three contract types and
// limits: every payment of each type is among their combinations.
struct Grid {
    std::vector<double> k[7], bonusMalus;
};

Grid TariffGrid()
{
    using namespace tariff_copy;
    std::set<int> k[7], bm(std::begin(BonusMalus), std::end(BonusMalus));
    for (int type = 0; type < 3; ++type) {
        k[0].insert(std::begin(K1[type]), std::end(K1[type]));
        AddEnds(k[1], K2[type]);
        AddEnds(k[2], K3[type]);
        AddEnds(k[3], K4[type]);
        AddEnds(k[4], K5[type]);
    }
    k[0].insert(std::begin(K1Box), std::end(K1Box));
    k[0].insert(K1NoBox);
    k[1].insert(std::begin(K2Limit50), std::end(K2Limit50));
    k[1].insert(std::begin(K2Limit75), std::end(K2Limit75));
    k[5].insert(std::begin(K6), std::end(K6));
    k[6].insert(std::begin(K7), std::end(K7));
    Grid grid;
    for (int i = 0; i < 7; ++i)
        grid.k[i] = Coefficients(k[i]);
    grid.bonusMalus = Coefficients(bm);
    return grid;
}

// What one arithmetic has formed so far on the way to a payment.
template <class X>
struct Track {
    using Type = X;
    Results<X> results;
    engine::Payment payment;
    double P = 0, V = 0;
    X tariff = 0;
};

struct Tracks {
    Track<SoftExtended> soft;
#if WITH_X87
    Track<X87> x87;
#endif
    Digest digest;

    template <class Body>
    void Each(Body body)
    {
        body(soft);
#if WITH_X87
        body(x87);
#endif
    }

    // The values of the step just taken: compared, added to the digest, cleared.
    template <class Describe>
    void Settle([[maybe_unused]] Describe describe)
    {
#if !WITH_X87
        digest.Add(soft.results);
#else
        digest.Add(x87.results);
        Compare(x87.results.entries, x87.results.count, soft.results.entries, soft.results.count, describe);
        x87.results.count = 0;
#endif
        soft.results.count = 0;
    }

    // The track of the program's own Extended.
    Track<SoftExtended> &Of(const SoftExtended *)
    {
        return soft;
    }
#if WITH_X87
    Track<X87> &Of(const X87 *)
    {
        return x87;
    }
#endif
    Track<Extended> &Program()
    {
        return Of(static_cast<const Extended *>(nullptr));
    }
};

constexpr engine::Discount discounts[] = {engine::Discount::None, engine::Discount::FivePercent,
                                          engine::Discount::TenPercent, engine::Discount::FifteenPercent};

// Every payment of the grid whose K1 falls to this share, formed step by step
// from the kernel's own formula: the bound once for each K1 … K4, the payment
// before discounts and the first factors of the amount due once for each
// K1 … K7, then the benefit, the bonus-malus coefficient and the discount. For
// one payment of each K1 … K7 the program's ComputePayment must give what the
// steps gave.
void CheckPayments(const Part &part)
{
    using namespace engine::steps;
    const Grid grid = TariffGrid();
    Tracks tracks;
    long long payments = 0, whole = 0;
    engine::PaymentInput in;
    in.base = tariff_copy::Base / 100.0;
    const auto describe = [&] {
        char buf[200];
        std::snprintf(buf, sizeof buf, "K1…K7 %g %g %g %g %g %g %g, BM %g%s, discount %d", in.K1, in.K2, in.K3, in.K4,
                      in.K5, in.K6, in.K7, in.BM, in.benefit ? ", benefit" : "", static_cast<int>(in.discount));
        return std::string(buf);
    };
    for (std::size_t k1 = static_cast<std::size_t>(part.share); k1 < grid.k[0].size(); k1 += Shares)
        for (const double K2 : grid.k[1])
            for (const double K3 : grid.k[2])
                for (const double K4 : grid.k[3]) {
                    in.K1 = grid.k[0][k1], in.K2 = K2, in.K3 = K3, in.K4 = K4;
                    tracks.Each([&](auto &t) {
                        using X = typename std::decay_t<decltype(t)>::Type;
                        t.payment = {};
                        t.P = BoundedProduct<X>(in, t.payment, t.results);
                    });
                    tracks.Settle(describe);
                    for (const double K5 : grid.k[4])
                        for (const double K6 : grid.k[5])
                            for (const double K7 : grid.k[6]) {
                                in.K5 = K5, in.K6 = K6, in.K7 = K7;
                                tracks.Each([&](auto &t) {
                                    using X = typename std::decay_t<decltype(t)>::Type;
                                    t.payment.beforeDiscounts = BeforeDiscounts<X>(in, t.results);
                                    t.results(t.payment.beforeDiscounts);
                                    t.tariff = BoundedTariff<X>(in, t.P, t.results);
                                });
                                tracks.Settle(describe);
                                const long long chosen = whole++ % (2 * 15 * 4);
                                long long leaf = 0;
                                for (const bool benefit : {false, true})
                                    for (const double BM : grid.bonusMalus) {
                                        in.benefit = benefit, in.BM = BM;
                                        tracks.Each([&](auto &t) {
                                            using X = typename std::decay_t<decltype(t)>::Type;
                                            t.V = WithBenefitAndBonusMalus<X>(t.tariff, in, t.results);
                                        });
                                        tracks.Settle(describe);
                                        for (const engine::Discount discount : discounts) {
                                            in.discount = discount;
                                            tracks.Each([&](auto &t) {
                                                using X = typename std::decay_t<decltype(t)>::Type;
                                                t.payment.afterDiscounts = AmountDue<X>(t.V, discount, t.results);
                                                t.results(t.payment.afterDiscounts);
                                            });
                                            tracks.Settle(describe);
                                            ++payments;
                                            if (leaf++ != chosen)
                                                continue;
                                            const engine::Payment want = tracks.Program().payment;
                                            const engine::Payment got = engine::ComputePayment(in);
                                            if (got.beforeDiscounts != want.beforeDiscounts ||
                                                got.afterDiscounts != want.afterDiscounts ||
                                                got.lower.applied != want.lower.applied ||
                                                got.lower.value != want.lower.value ||
                                                got.upper.applied != want.upper.applied ||
                                                got.upper.value != want.upper.value)
                                                CHECK_WHY(false,
                                                          describe() + ": ComputePayment differs from its steps");
                                        }
                                    }
                            }
                }
    std::printf("payments %d/%d: %lld, digest %016llx\n", part.share, Shares, payments,
                static_cast<unsigned long long>(tracks.digest.value));
    CHECK_WHY(tracks.digest.value == part.digest, "the digest of the payments is not the x87 unit's");
}

}  // namespace

// With a part's name and share (operations 0 … payments 3), that part alone;
// with none, every part.
int main(int argc, char **argv)
{
    const ExtendedPrecision fullPrecision;
    const std::string name = argc > 2 ? argv[1] : "";
    const int share = argc > 2 ? std::atoi(argv[2]) : -1;
    for (const Part &part : parts) {
        if (!name.empty() && (name != part.name || share != part.share))
            continue;
        if (part.name == std::string("operations"))
            CheckOperations(part);
        else
            CheckPayments(part);
    }
    return check::Summary();
}
