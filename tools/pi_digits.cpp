// SPDX-License-Identifier: GPL-3.0-or-later
// Writes "3." followed by the first N decimals of pi on one line.
// Build-time tool: the program's predefined data file comes from here.
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DECIMALS OUTPUT\n", argv[0]);
        return 2;
    }
    const long decimals = std::strtol(argv[1], nullptr, 10);
    if (decimals < 1) return 2;
    // Guard digits so rounding never reaches the decimals we keep.
    const long digits = decimals + 1 + 20;
    const auto bits = static_cast<mpfr_prec_t>(std::ceil(static_cast<double>(digits) * 3.3219280948873623)) + 64;
    mpfr_t pi;
    mpfr_init2(pi, bits);
    mpfr_const_pi(pi, MPFR_RNDZ);
    mpfr_exp_t exp = 0;
    char* s = mpfr_get_str(nullptr, &exp, 10, static_cast<size_t>(digits), pi, MPFR_RNDZ);
    if (!s || exp != 1 || std::strlen(s) < static_cast<size_t>(decimals + 1)) return 1;
    std::string text = "3.";
    text.append(s + 1, static_cast<size_t>(decimals));
    mpfr_free_str(s);
    mpfr_clear(pi);
    mpfr_free_cache();

    const std::string tmp = std::string(argv[2]) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return 1;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), argv[2]) != 0) {
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
