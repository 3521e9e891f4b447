// Fuzz target: any text as the settings file, then a short session on it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/calc_globals.h"
#include "fuzz/fuzz_support.h"

namespace {

// What a settings file holds is checked as it is read, and no key makes a
// value that the calculator cannot show: a wrong one is found like a crash.
void CheckSettingsInRange()
{
    const tagPROFILE& p = ProfileValue;
    const Real base = p.dBaseShift;
    const Real units[] = {kAngleUnitDeg, kAngleUnitRad, kAngleUnitGrd};
    const bool ok = (base == 2 || base == 8 || base == 10 || base == 16) && p.wFix <= 9 && p.wOldFix <= 9 &&
                    p.wSci <= 1 && p.wBaseAngle <= 2 && p.dAngleUnit == units[p.wBaseAngle < 3 ? p.wBaseAngle : 0] &&
                    p.wMaxNumber <= 64 && p.wMaxEntier <= 64 && p.wMaxDecimal <= 11 && p.bOpen >= 0 && p.bOpen <= 1 &&
                    p.bOn >= 0 && p.bOn <= 2;
    if (!ok) {
        std::fprintf(stderr, "settings out of range: base %g fix %u oldfix %u sci %u angle %u unit %g\n", base.ToDouble(),
                     p.wFix, p.wOldFix, p.wSci, p.wBaseAngle, p.dAngleUnit.ToDouble());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qkt::fuzz::WriteTempFile("-settings.ini", data, size);
    std::string error;
    qkt::KeysOptions options;
    options.ini = path;
    options.maxLines = 1000;
    options.composeScreen = false;
    options.afterToken = CheckSettingsInRange;
    for (const char* key : {"c", "1", "+", "rcl", "3", "=", "sin", "blue", "4", "sto", "5", "blue", "5",
                            "yellow", "exp", "wait:16000", "."})
        options.tokens.push_back(*qkt::ParseToken(key, error));
    qkt::RunKeys(options);
    std::remove(path.c_str());
    return 0;
}
